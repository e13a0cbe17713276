// A level file read by every section reader of the game and linted by `level check`.
#include "fuzz_support.h"
#include "lab/level_check.h"
#include "level/tools_read_write.h"
#include "play/game_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Scratch scratch("level");
    const std::string text = fuzz::textOf(data, size);
    scratch.write("data1/data1.txt", text);
    GameScene::GAME_CHARPTER = 1;
    Tools_ReadWrite::getData_Target(1);
    Tools_ReadWrite::getData_Barrier(1);
    Tools_ReadWrite::getData_Invisible(1);
    Tools_ReadWrite::getData_Door(1);
    Tools_ReadWrite::getData_Stick(1, 1);
    Tools_ReadWrite::getData_Stick(1, 2);
    Tools_ReadWrite::getData_Distop(1);
    Tools_ReadWrite::getData_Timer(1);
    lab::checkLevelText(text, 1, 1);
    return 0;
}
