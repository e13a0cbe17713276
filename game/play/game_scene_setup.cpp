// Opening a level: the play layer's creation and the set-up that runs when it
// first enters the stage.

#include <algorithm>
#include <vector>

#include "board/board_edit.h"
#include "board/board_invariant.h"
#include "board/brick.h"
#include "board/cream.h"
#include "board/cube.h"
#include "board/ice.h"
#include "board/lock.h"
#include "board/moveable1.h"
#include "board/moveable2.h"
#include "board/virus.h"
#include "board/virus_shooter.h"
#include "dialogs/dialog_guide.h"
#include "dialogs/dialog_target.h"
#include "engine/core/input.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/services/log.h"
#include "level/tools_read_write.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "pieces/match.h"
#include "pieces/tools.h"
#include "play/game_scene.h"
#include "play/hud.h"
#include "play/my_timer.h"
#include "play/tutorial_colors.h"
#include "services/ad_util.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {

constexpr int kCellCount = GameScene::kLines * GameScene::kLines;

// Barrier codes: the position of each blocker list in the level file.
constexpr int kBrick1 = 0;
constexpr int kBrick2 = 1;
constexpr int kLock1 = 2;
constexpr int kLock2 = 3;
constexpr int kIce1 = 4;  // two layers
constexpr int kIce2 = 5;  // one layer
constexpr int kCream1 = 6;
constexpr int kCream5 = 10;
constexpr int kVirus = 11;
constexpr int kVirusShooter = 12;
constexpr int kCat1 = 13;  // the one-hit cat
constexpr int kCat2 = 14;  // the two-hit cat
constexpr int kWx1 = 15;
constexpr int kWx2 = 16;
constexpr int kLastPlacingCode = kWx1;

constexpr int kTutorialChapter = 1;
constexpr int kLastTutorialLevel = 5;
constexpr int kStripedCell = 11;  // chapter 1 level 5 opens with a striped candy here
constexpr int kKingCell = 10;     // and a colour bomb here
constexpr int kMostColours = 5;   // candy colours 0 green .. 4 blue
constexpr int kLastFixedGoalLevel = 10;
constexpr int kFixedScoreGoal = 1000;
constexpr int kScorePerCandy = 200;
constexpr int kVoidChapter = 4;
constexpr int kVoidLevel = 44;
constexpr int kFirstVoidCell = 54;  // the three bottom lines

bool isCellIndex(int k) { return k >= 0 && k < kCellCount; }

int indexOf(float value) { return static_cast<int>(value); }

// A cell the level file names, or null (with a log line) when the index is off the board.
Cube* namedCell(int k, const char* what) {
    if (!isCellIndex(k)) {
        engine::log("set-up: %s names cell %d, which is not on the board; skipped", what, k);
        return nullptr;
    }
    return GameScene::getCube(k);
}

bool isTutorialLevel() {
    return GameScene::GAME_CHARPTER == kTutorialChapter && GameScene::GAME_LEVEL >= 1 &&
           GameScene::GAME_LEVEL <= kLastTutorialLevel;
}

Candy* slotCandy(const Cube* cube) { return GameScene::array_candy[cube->row][cube->col]; }

// The colour two cells share when both are on the board and hold candies of one colour.
bool sharedColor(const Cube* a, const Cube* b, int& color) {
    if (!a || !b || !a->isExist() || !b->isExist()) return false;
    const Candy* first = slotCandy(a);
    const Candy* second = slotCandy(b);
    if (!first || !second || first->color != second->color) return false;
    color = first->color;
    return true;
}

void dropColor(std::vector<int>& candidates, const int color) {
    candidates.erase(std::remove(candidates.begin(), candidates.end(), color), candidates.end());
}

struct Piece {
    int color;
    int type;
};

// The tutorial levels replace the random colour by their table's, and level 5
// opens with a striped candy and a colour bomb.
Piece tutorialPiece(Piece piece, const Cube* cube, const std::size_t position) {
    if (GameScene::GAME_CHARPTER != kTutorialChapter) return piece;
    if (const std::vector<int>* table = tutorialColors(kTutorialChapter, GameScene::GAME_LEVEL)) {
        if (position < table->size()) {
            piece.color = (*table)[position];
        } else {
            engine::log("set-up: the tutorial table has no colour for visible cell %zu", position);
        }
    } else if (GameScene::GAME_LEVEL == kLastTutorialLevel) {
        const int k = cube->getCubeIndex();
        if (k == kStripedCell) piece = {Candy::kGreen, Candy::kStripedHeng};
        if (k == kKingCell) piece.type = Candy::kKing;
    }
    return piece;
}

void putCandy(Cube* cube, Candy* candy) {
    if (!candy) return;
    BoardEdit::list(candy);
    BoardEdit::setCandy(cube->row, cube->col, candy);
}

// Takes the candy of a cell off the board: out of the table, the list and the scene.
void takeCandyOff(Cube* cube) {
    Candy* candy = slotCandy(cube);
    if (!candy) return;
    BoardEdit::setCandy(cube->row, cube->col, nullptr);
    candy->removeFromParent();
    BoardEdit::unlist(candy);
}

// Pieces a refill of a dead board keeps: those held by locks, ice or cats, and wx pieces.
bool staysOnRefill(const Candy* candy) {
    if (candy->type == Candy::kWx) return true;
    const Cube* cube = GameScene::getCube(candy->getPosition());
    return cube && (cube->hasLock() || cube->hasIce() || cube->hasMoveable());
}

void clearFreeCandies() {
    std::vector<Candy*> kept;
    for (Candy* candy : GameScene::list_Candy.snapshot()) {
        if (staysOnRefill(candy)) {
            kept.push_back(candy);
            continue;
        }
        if (Cube* cube = GameScene::getCube(candy->getPosition()); cube && slotCandy(cube) == candy) {
            BoardEdit::setCandy(cube->row, cube->col, nullptr);
        }
        candy->removeFromParent();
    }
    BoardEdit::relist(kept);
}

bool isMovingBlocker(const int code) { return code >= kVirus && code <= kCat2; }

engine::Sprite* makeMovingBlocker(const int code, const engine::Vec2 at) {
    switch (code) {
        case kVirus: return Virus::make(GameScene::layerBarrier, at);
        case kVirusShooter: return VirusShooter::make(GameScene::layerBarrier, at);
        case kCat1: return Moveable2::make(GameScene::layerBarrier, at);
        default: return Moveable1::make(GameScene::layerBarrier, at);
    }
}

bool isBrick(const int code) { return code == kBrick1 || code == kBrick2; }
bool isCream(const int code) { return code >= kCream1 && code <= kCream5; }

engine::Sprite* makeBrick(const int code, const engine::Vec2 at) {
    if (code == kBrick1) return Brick1::make(GameScene::layerBottom, at);
    return Brick2::make(GameScene::layerBottom, at);
}

engine::Sprite* makeBarrierLayer(const int code, const engine::Vec2 at) {
    switch (code) {
        case kLock1: return Lock::make(GameScene::layerBarrier, at);
        case kIce1: return Ice_Shang::make(GameScene::layerBarrier, at);
        case kIce2: return Ice_Xia::make(GameScene::layerBarrier, at);
        default: return Cream::make(code - kCream1 + 1, GameScene::layerBarrier, at);
    }
}

// Bricks lie under the candy and each counts once toward the brick goal; locks
// and ice hold the cell's candy; cream takes its place.
void placeLayeredBlocker(Cube* cube, const int code) {
    const engine::Vec2 at = cube->getPosition();
    if (isBrick(code)) {
        BoardEdit::setBottom(cube->row, cube->col, makeBrick(code, at));
        ++Flag::num_target_brick;
        return;
    }
    if (isCream(code)) takeCandyOff(cube);
    BoardEdit::setBarrier(cube->row, cube->col, makeBarrierLayer(code, at));
}

// Viruses and shooters take the whole cell; cats sit on the cell's candy.
void placeMovingBlocker(Cube* cube, const int code) {
    if (code == kVirus || code == kVirusShooter) takeCandyOff(cube);
    BoardEdit::setBarrier(cube->row, cube->col, makeMovingBlocker(code, cube->getPosition()));
}

}  // namespace

// --- Creation ---

engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameScene* layer = create()) scene->addChild(layer);
    return scene;
}

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    engine::log("This Is GameScene. %d-%d", GAME_CHARPTER, GAME_LEVEL);
    listenToInput();
    createLayers();
    return true;
}

// Any key released is the back key; the touches of play swallow what they claim.
void GameScene::listenToInput() {
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int) { onBackKey(); };
    addKeyListener(keys);

    engine::TouchListener* touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    touches->onTouchCancelled = [this](engine::Touch* touch) { onTouchEnded(touch); };
    addTouchListener(touches);
}

void GameScene::createLayers() {
    const auto addLayer = [this](const int z) {
        engine::LayerColor* layer = engine::LayerColor::create();
        addChild(layer, z);
        return layer;
    };
    layerBackground = addLayer(1);
    layerBorder = addLayer(2);
    layerCube = addLayer(3);
    layerBottom = addLayer(5);
    layerCandy = addLayer(7);
    layerBarrier = addLayer(8);
    layerStick = addLayer(10);
    layerAnimation = addLayer(12);
    layerAnimation_2 = addLayer(13);
    layerPaused = addLayer(20);
}

// --- The set-up sequence ---

void GameScene::onEnter() {
    engine::Layer::onEnter();
    if (setUpDone_) return;
    setUpDone_ = true;
    BoardInvariant::playLayerSetUp(this);
    setUpLevel();
}

void GameScene::setUpLevel() {
    const Tools_ReadWrite::OneReading levelFile;  // every section of the level from one read of its file
#ifdef GLIMMORA_WATCH_BOARD
    // Sanitizer builds stop at the first frame that leaves the board unsound.
    if (!BoardInvariant::isWatching()) BoardInvariant::watch(nullptr);
#endif
    ADUtil::level_start(GAME_CHARPTER, GAME_LEVEL);
    GameSwap::make();
    Tools_ReadWrite::getData_Target(GAME_LEVEL);
    Flag::be_fruit_type = Flag::num_target_fruit0 > 0 || Flag::num_target_fruit1 > 0;
    if (Flag::be_fruit_type) engine::log("this is fruit level.");
    addBackground();
    Hud::make(layerBackground);
    Flag::num_target_movetime = Flag::num_usr_movetime;
    layOutBoard();
    fillMap();
    setBarrier_all();
    placeSticks();  // before the move check: a stick can cut the only move
    guaranteePossibleMove();
    // Filling the emptied lines is no player turn: the blockers wait for the first move.
    if (makeVoidCandy()) blockerTurnDue = false;
    placeTimerBombs();
    setScoreGoal();
    Flag::flag_isgame = true;
    Hud::makeTargetPanel(layerBackground);
    MyTimer::make(layerAnimation);
    if (isTutorialLevel() && !dialogGuide) dialogGuide = DialogGuide::make(layerAnimation);
    makeLineLists();
    placeDoors();
    placeFruitExits();
    stopSpawning();
    setTopStraightFlag();
    if (!dialogTarget) {
        dialogTarget = DialogTarget::make();
        layerPaused->addChild(dialogTarget);
    }
    if (Flag::flag_en_music) Flag::playMusic(Music::kBackground);
    startTurnCycle();
}

void GameScene::addBackground() {
    engine::Sprite* background = Flag::getSpriteByTex("scene1.jpg");
    if (!background) {
        engine::log("my-warning : %s is not exist.", "scene1.jpg");
        return;
    }
    background->setPosition(Flag::WIN_W * 0.5f, Flag::WIN_H * 0.5f);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setScaleY(Flag::scaleY);
    layerBackground->addChild(background);
}

void GameScene::layOutBoard() {
    const std::vector<int> invisible = Tools_ReadWrite::getData_Invisible(GAME_LEVEL);
    centreBoard(Tools::getVisibleList(invisible));
    makeCells(invisible);
    makeAutoBorder_Out90();
    makeAutoBorder_In90();
    makeAutoBorder_Heng();
    P_Zero = array_cube[0][0]->getPosition() - engine::Vec2(Flag::Len / 2, Flag::Len / 2);
}

// Light and dark cells alternate by index, which gives the checkerboard.
void GameScene::makeCells(const std::vector<int>& invisible) {
    const std::vector<CubePoint> points = makeCubePoints();
    for (std::size_t k = 0; k < points.size(); ++k) {
        Cube* cube = Cube::make(layerCube, points[k].at("xy"), k % 2 == 0);
        const engine::Vec2 rc = points[k].at("rc");
        cube->row = static_cast<int>(rc.x);
        cube->col = static_cast<int>(rc.y);
        list_Cube.pushBack(cube);
        array_cube[cube->row][cube->col] = cube;
    }
    for (const int k : invisible) {
        if (Cube* cube = namedCell(k, "the invisible list")) cube->setVisible(false);
    }
}

void GameScene::fillMap() {
    const std::vector<Cube*> visible = getVisibleCubeList().snapshot();
    for (std::size_t i = 0; i < visible.size(); ++i) {
        Cube* cube = visible[i];
        if (cube->covered || cube->hasWx || cube->hasLock()) continue;
        const Piece piece = tutorialPiece({getRandomColor(cube), Candy::kCommon}, cube, i);
        putCandy(cube, Candy::make(layerCandy, cube->getPosition(), piece.color, piece.type));
    }
}

// Drops the colour of a pair right above or right to the left, so the board
// filled from the top-left starts without three in a line.
int GameScene::getRandomColor(Cube* cube) {
    // As the refill does: the level's count, within the candies there are pictures of.
    const int colours = std::clamp(Flag::XX_SIZE, 1, kMostColours);
    std::vector<int> candidates;
    for (int color = 0; color < colours; ++color) candidates.push_back(color);
    int color = 0;
    if (sharedColor(getCube(cube->row, cube->col + 1), getCube(cube->row, cube->col + 2), color)) {
        dropColor(candidates, color);
    }
    if (sharedColor(getCube(cube->row - 1, cube->col), getCube(cube->row - 2, cube->col), color)) {
        dropColor(candidates, color);
    }
    const int r = Tools::getRandom(10);
    if (candidates.empty()) {
        // One or two colours can rule out every choice; a line is then unavoidable.
        engine::log("getRandomColor: no colour avoids a line at cell %d", cube->getCubeIndex());
        return r % colours;
    }
    return candidates[static_cast<std::size_t>(r) % candidates.size()];
}

void GameScene::setBarrier_all() {
    Tools_ReadWrite::getData_Barrier(GAME_LEVEL);
    const std::vector<int>* lists[] = {
        &list_brick1,        &list_brick2, &list_lock1,  &list_lock2,  &list_ice1,   &list_ice2,
        &list_cream1,        &list_cream2, &list_cream3, &list_cream4, &list_cream5, &list_virus,
        &list_virus_shooter, &list_cat1,   &list_cat2,   &list_wx1,    &list_wx2,
    };
    for (int code = 0; code < static_cast<int>(std::size(lists)); ++code) {
        for (const int k : *lists[code]) setBarrier_single(k, code);
    }
}

// The first list to claim a cell wins: a cell that already holds a barrier-layer
// object takes nothing more, and a cell with a brick takes no second brick.
void GameScene::setBarrier_single(const int k, const int code) {
    Cube* cube = namedCell(k, "the barrier section");
    if (!cube || !cube->isExist() || cube->hasBarrier() || code < 0 || code > kLastPlacingCode) return;
    if (code == kLock2 || code == kWx2) return;
    if (code == kWx1) {
        takeCandyOff(cube);
        putCandy(cube, Candy::makeWX(layerCandy, cube->getPosition()));
        return;
    }
    if (isBrick(code) && array_bottom[cube->row][cube->col]) return;
    if (isMovingBlocker(code)) {
        placeMovingBlocker(cube, code);
        return;
    }
    placeLayeredBlocker(cube, code);
}

void GameScene::guaranteePossibleMove() {
    for (int refills = 0; !Match::hasMatch(); ++refills) {
        if (refills == kMaxRefills) {
            engine::log("level %d-%d is unplayable: no possible move after %d refills", GAME_CHARPTER, GAME_LEVEL,
                        kMaxRefills);
            return;
        }
        clearFreeCandies();
        fillMap();
    }
}

bool GameScene::makeVoidCandy() {
    if (GAME_CHARPTER != kVoidChapter || GAME_LEVEL != kVoidLevel) return false;
    for (int k = kFirstVoidCell; k < kCellCount; ++k) {
        Cube* cube = getCube(k);
        if (!cube) continue;
        BoardEdit::setEmpty(cube, true);
        BoardEdit::setContent(cube, Cube::kNothing);
        takeCandyOff(cube);
    }
    // The emptied lines fill by falling as soon as play starts, and the board
    // is examined once they have: without that, a board whose moves were all
    // in the emptied lines would wait for a swap that can never be made.
    Flag::FLAG_TOUCH_SWAP_EN = false;
    Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
    Flag::FLAG_OTHERS = true;
    return true;
}

void GameScene::placeTimerBombs() {
    const std::vector<engine::Vec2> timers = Tools_ReadWrite::getData_Timer(GAME_LEVEL);
    for (const engine::Vec2& timer : timers) {
        Cube* cube = namedCell(indexOf(timer.x), "the timer section");
        if (!cube) continue;
        if (Candy* candy = slotCandy(cube)) candy->setToTimerBomb(indexOf(timer.y));
    }
}

void GameScene::setScoreGoal() {
    const bool fixedGoal = GAME_CHARPTER == 1 && GAME_LEVEL >= 1 && GAME_LEVEL <= kLastFixedGoalLevel;
    Flag::num_target_score = fixedGoal ? kFixedScoreGoal : kScorePerCandy * static_cast<int>(list_Candy.size());
    engine::log("Flag::num_target_score : %d", Flag::num_target_score);
}

// Group 2 of the stick section walls off bottom edges, group 1 right edges.
void GameScene::placeSticks() {
    for (const int k : Tools_ReadWrite::getData_Stick(GAME_LEVEL, 2)) {
        if (Cube* cube = namedCell(k, "the stick section")) cube->setBorder(Cube::kStickBottom);
    }
    for (const int k : Tools_ReadWrite::getData_Stick(GAME_LEVEL, 1)) {
        if (Cube* cube = namedCell(k, "the stick section")) cube->setBorder(Cube::kStickRight);
    }
}

void GameScene::placeDoors() {
    for (const engine::Vec2& door : Tools_ReadWrite::getData_Door(GAME_LEVEL)) {
        Cube* entry = namedCell(indexOf(door.x), "the door section");
        Cube* exit = namedCell(indexOf(door.y), "the door section");
        if (!entry || !exit) continue;
        entry->doorPair = static_cast<float>(indexOf(door.y));
        entry->setDoor(Cube::kDoorEntry);
        exit->setDoor(Cube::kDoorExit);
    }
}

void GameScene::placeFruitExits() {
    for (const int k : Flag::list_fruit_points) {
        Cube* cube = namedCell(k, "the fruit exit list");
        if (!cube) continue;
        cube->isFruitExit = true;
        engine::Sprite* arrow = Flag::getSprite("arrow.png");
        if (!arrow) continue;
        arrow->setPosition(cube->getPosition() - engine::Vec2(0, 0.6f * Flag::Len));
        arrow->setAnchorPoint(engine::Vec2(0.5f, 1));
        arrow->setScale(Flag::beSmallPhone ? 0.5f : 0.65f);
        layerAnimation->addChild(arrow);
    }
}

void GameScene::stopSpawning() {
    for (const int k : Tools_ReadWrite::getData_Distop(GAME_LEVEL)) {
        if (Cube* cube = namedCell(k, "the distop section")) cube->spawnEnabled = false;
    }
}
