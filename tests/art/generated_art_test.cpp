// The art generator's sheets and pictures against the names and sizes the
// game relies on: every frame and picture file it asks for exists, sheets
// describe frames that lie inside their textures, and the sizes the layouts
// are built on hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/image_info.h"
#include "engine/core/property_list.h"

namespace {

namespace fs = std::filesystem;

// Reads the sheets and picture files straight from disk and checks names, rectangles, signatures
// and sizes. gameFrames and gamePictures hold the expected names, while loadFrames merges the
// frames of every sheet into one map that the frame tests look up by name. Each test loads its
// data afresh and shares no state with the others. Problems are gathered as text in a list that is
// compared with an empty one at the end, so one run reports many faults instead of stopping at the
// first.
const std::vector<std::string> kSheets = {
    "glimmora1-kivo-yuansu.plist",  "glimmora1-kivo-border.plist", "glimmora1-num-kivo.plist",
    "glimmora1-kivo-barrier.plist", "glimmora1-kivo-chp.plist",    "glimmora1-kivo-chp2.plist",
    "csb_effect1/effect.plist",
};

// Both ends are included: prefix "fang" from 4 to 8 gives fang4.png up to fang8.png. When first is
// greater than last the list is empty.
std::vector<std::string> numbered(const std::string& prefix, int first, int last, const std::string& suffix) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

// Every sprite frame the game looks up by name.
std::vector<std::string> gameFrames() {
    std::vector<std::string> frames;
    // Five colours times five kinds give 25 names. The empty kind is the plain candy, so colour 0
    // yields candy0.png, candy0a.png, candy0b.png, candy0c.png and candy0t.png.
    for (int colour = 0; colour <= 4; ++colour)
        for (const char* kind : {"", "a", "b", "c", "t"})
            frames.push_back("candy" + std::to_string(colour) + kind + ".png");
    // cube1.png and cube2.png are also listed in gamePictures, so they must exist both as sheet
    // frames and as files of their own.
    const std::vector<std::string> named = {
        "candyking.png", "wenxiang.png", "fruit0.png", "fruit1.png",
        // blockers
        "brick1.png", "brick2.png", "lock.png", "ice_shang.png", "ice_xia.png", "cream1.png", "cream2.png", "cream3.png",
        "cream4.png", "cream5.png", "moveableX.png", "moveable.png", "virus.png", "virus_shooter.png",
        // the board's frame
        "x_border_heng_xia.png", "x_border_heng_shang.png", "x_border_shu_you.png", "x_border_shu_zuo.png",
        "x_border_left_up.png", "x_border_left_down.png", "x_border_right_up.png", "x_border_right_down.png",
        "x_border_left_up_x.png", "x_border_left_down_x.png", "x_border_right_up_x.png", "x_border_right_down_x.png",
        // the play screen
        "title_move.png", "title_time.png", "arrow.png", "zan_g.png", "zan_e.png", "zan_p.png", "nomorematch.png",
        "movebonus.png",
        // the board cells, which the cells look up as frames
        "cube1.png", "cube2.png"};
    frames.insert(frames.end(), named.begin(), named.end());
    // Only fang4 to fang8 are sheet frames; fang1 to fang3 are separate files and belong to
    // gamePictures.
    for (const std::string& name : numbered("fang", 4, 8, ".png")) frames.push_back(name);
    for (const std::string& name : numbered("sl", 0, 9, ".png")) frames.push_back(name);
    return frames;
}

// Every picture file the game loads.
std::vector<std::string> gamePictures() {
    // Paths are relative to the asset folder. The extension matters beyond the name, because the
    // picture test picks the expected file signature from it.
    std::vector<std::string> pictures = {
        // start-up and menus
        "loading.jpg", "startbg.png", "btn_play.png", "btn_rate.png", "btn_rank.png", "music_on.png", "music_off.png",
        "sound_on.png", "sound_off.png", "bg_schapter.jpg", "bg_schapter2.jpg", "road0.png", "road1.png", "fang1.png",
        "fang2.png", "fang3.png", "chp_comingsoon.png", "chp_lock.png", "ic_down.png", "ic_up.png", "s_prog_txt.png",
        "s_prog_bg.png", "s_prog_up.png",
        // play screen
        "scene1.jpg", "cube1.png", "cube2.png", "prog_bg.png", "prog_move.png", "prog_mark.png", "prog_star.png",
        "btn_pause.png", "bingo.png", "stick.png",
        // burst textures
        "csb_effect1/piece_wenxiang.png", "csb_effect1/piece_ice.png", "csb_effect1/piece_lock.png",
        "csb_effect1/piece_moveableX.png", "csb_effect1/piece_moveable.png", "csb_effect1/piece_virus.png",
        // dialogs
        "dialog_target.png", "say_target.png", "btn_play_tar.png", "bg_paused.png", "btn_resume.png", "btn_retry.png",
        "btn_menu.png", "title_pause.png", "blank_paused.png", "bg_completed.png", "btn_next.png", "rate_star.png",
        "title_complete.png", "txt_win_score.png", "bg_failed.png", "title_gameover.png", "dialog_rate.png",
        "dialog_video.png", "btn_free.png", "btn_close.png", "addmoves.png", "addtime.png", "v_progbg.png",
        "v_progup.png"};
    // These four runs add 8, 5, 5 and 5 names, 23 in all. A picture added to a run needs its last
    // number raised here, or it goes unchecked.
    for (const auto& group : {numbered("title_chp", 1, 8, ".png"), numbered("icon", 0, 4, ".png"),
                              numbered("csb_effect1/piece_cream", 1, 5, ".png"), numbered("guide", 1, 5, ".png")})
        pictures.insert(pictures.end(), group.begin(), group.end());
    return pictures;
}

// A file that cannot be opened gives an empty string, not an error, so callers recognise a missing
// file by its empty contents. Binary mode keeps picture bytes unchanged on platforms that
// translate line ends.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sheet is kept so that overlap is tested only between frames of one texture, and so that a
// duplicate can name both owners.
struct Frame {
    std::string sheet;
    engine::Rect rect;
    engine::Size textureSize;
};

// The build's asset folder, which the build fills by running the generator
// before the art tests are built.
class GeneratedSheetsAndPictures : public ::testing::Test {
protected:
    static fs::path folder() { return GLIMMORA_BUILD_ASSETS; }
    static fs::path file(const std::string& name) { return folder() / name; }

    // Gives no value when the bytes hold no readable picture header. A missing file reaches the
    // reader as an empty string.
    static std::optional<engine::ImageInfo> pictureSize(const std::string& name) {
        return engine::readImageInfo(readFile(file(name)));
    }

    // Every frame of every sheet by name; a fault for each name found twice.
    static std::map<std::string, Frame> loadFrames(std::vector<std::string>& faults) {
        std::map<std::string, Frame> frames;
        for (const std::string& sheet : kSheets) {
            const auto root = engine::parsePropertyList(readFile(file(sheet)));
            const engine::PlistValue* entries = root ? root->find("frames") : nullptr;
            const engine::PlistValue* metadata = root ? root->find("metadata") : nullptr;
            // A sheet that fails here adds none of its frames, so the names it should hold are
            // then also reported as being in no sheet by the first test.
            if (!entries || !metadata) {
                faults.push_back(sheet + " is no sheet");
                continue;
            }
            // The texture name is taken relative to its sheet's folder: "effect.png" named in
            // csb_effect1/effect.plist becomes "csb_effect1/effect.png", while a sheet at the top
            // level leaves the name as it is.
            const std::string texture =
                (fs::path(sheet).parent_path() / metadata->stringAt("textureFileName")).generic_string();
            const auto size = pictureSize(texture);
            // The frames are still recorded after this fault, with a default texture size, so the
            // name lookups go on working.
            if (!size) faults.push_back(sheet + ": texture " + texture + " is missing");
            for (const auto& [name, entry] : entries->entries()) {
                const auto rect = engine::parsePlistRect(entry.stringAt("frame"));
                if (!rect) faults.push_back(sheet + ": " + name + " has no frame rectangle");
                // This must run before the assignment below, which replaces the earlier entry and
                // with it the name of the first sheet. After a duplicate, the later sheet's frame
                // is the one kept.
                if (frames.count(name)) faults.push_back(name + " is in " + frames[name].sheet + " and " + sheet);
                // A frame without a readable rectangle is stored with a default one, so it counts
                // as present and is not reported a second time as missing.
                frames[name] = {sheet, rect.value_or(engine::Rect()),
                                size ? engine::Size(float(size->width), float(size->height)) : engine::Size()};
            }
        }
        return frames;
    }
};

TEST_F(GeneratedSheetsAndPictures, EveryFrameTheGameNamesIsInASheetOnce) {
    std::vector<std::string> faults;
    // Duplicate names and broken sheets are already in the fault list after this call; the loop
    // below adds only the names no sheet has.
    const auto frames = loadFrames(faults);
    for (const std::string& name : gameFrames())
        if (!frames.count(name)) faults.push_back(name + " is in no sheet");
    EXPECT_EQ(faults, std::vector<std::string>());
}

TEST_F(GeneratedSheetsAndPictures, SheetFramesLieInsideTheirTexturesWithoutOverlapping) {
    std::vector<std::string> faults;
    const auto frames = loadFrames(faults);
    // Sheets that parse but list no frames raise no fault, and the loops below would then pass
    // without checking anything.
    ASSERT_FALSE(frames.empty());
    for (const auto& [name, frame] : frames) {
        const engine::Rect& r = frame.rect;
        // A frame may end exactly on the texture's edge: one at x 100 that is 41 wide fits a
        // texture 141 wide but not one 140 wide.
        if (r.size.width <= 0 || r.size.height <= 0 || r.origin.x < 0 || r.origin.y < 0 ||
            r.origin.x + r.size.width > frame.textureSize.width || r.origin.y + r.size.height > frame.textureSize.height)
            faults.push_back(name + " reaches outside its texture");
        for (const auto& [other, second] : frames) {
            // The map is sorted by name, so skipping names up to and including this one tests each
            // pair once and never a frame against itself.
            if (other <= name || second.sheet != frame.sheet) continue;
            const engine::Rect& o = second.rect;
            // Two rectangles are apart when a gap or a shared edge separates them on either axis.
            // Frames covering x 0 to 41 and x 41 to 82 only touch, which is allowed; starting the
            // second at 40 would overlap if their rows also met.
            const bool apart = r.origin.x + r.size.width <= o.origin.x || o.origin.x + o.size.width <= r.origin.x ||
                               r.origin.y + r.size.height <= o.origin.y || o.origin.y + o.size.height <= r.origin.y;
            if (!apart) faults.push_back(name + " overlaps " + other);
        }
    }
    EXPECT_EQ(faults, std::vector<std::string>());
}

TEST_F(GeneratedSheetsAndPictures, EveryPictureFileTheGameNamesIsARealPictureOfItsKind) {
    std::vector<std::string> faults;
    for (const std::string& name : gamePictures()) {
        const std::string bytes = readFile(file(name));
        const bool jpeg = name.ends_with(".jpg");
        // JPEG files begin with FF D8 FF and PNG files with 89 followed by the letters PNG. The
        // hex escape ends before the P, which is no hex digit.
        const std::string magic = jpeg ? std::string("\xFF\xD8\xFF", 3) : std::string("\x89PNG", 4);
        // Comparing an empty or shorter string is allowed and simply comes out unequal, so missing
        // files land here too. A PNG saved under a .jpg name is also caught.
        if (bytes.compare(0, magic.size(), magic) != 0)
            faults.push_back(name + (bytes.empty() ? " is missing" : " is not a " + std::string(jpeg ? "JPEG" : "PNG")));
        else if (!engine::readImageInfo(bytes)) faults.push_back(name + " has no readable size");
    }
    EXPECT_EQ(faults, std::vector<std::string>());
}

// Sizes the layouts are built on: the border pieces join at a 6-unit band
// with 41-unit corners; goal icons are all laid out at candy0's size; the
// digit row is spaced by sl0's width; bars and their fills share one size;
// backgrounds span the 480-unit design width.
TEST_F(GeneratedSheetsAndPictures, LayoutSizesHold) {
    std::vector<std::string> faults;
    const auto frames = loadFrames(faults);
    // An unknown name gives a default size, so it shows up as a wrong size instead of ending the
    // test.
    const auto frameSize = [&](const std::string& name) {
        const auto it = frames.find(name);
        return it == frames.end() ? engine::Size() : it->second.rect.size;
    };
    const auto fileSize = [&](const std::string& name) {
        const auto info = pictureSize(name);
        return info ? engine::Size(float(info->width), float(info->height)) : engine::Size();
    };
    // The comparison is exact, without tolerance. The message states the size found, cut to whole
    // units, and not the one wanted.
    const auto expectSize = [&](const std::string& name, engine::Size actual, engine::Size wanted) {
        if (actual.width != wanted.width || actual.height != wanted.height)
            faults.push_back(name + " is " + std::to_string(int(actual.width)) + "x" + std::to_string(int(actual.height)));
    };
    for (const char* corner :
         {"x_border_left_up.png", "x_border_left_down.png", "x_border_right_up.png", "x_border_right_down.png",
          "x_border_left_up_x.png", "x_border_left_down_x.png", "x_border_right_up_x.png", "x_border_right_down_x.png"})
        expectSize(corner, frameSize(corner), {41, 41});
    // Only the thickness of an edge piece is fixed; its length is left free. The upright pieces
    // below are checked the same way by width.
    for (const char* edge : {"x_border_heng_xia.png", "x_border_heng_shang.png"})
        if (frameSize(edge).height != 6) faults.push_back(std::string(edge) + " is not 6 high");
    for (const char* edge : {"x_border_shu_you.png", "x_border_shu_zuo.png"})
        if (frameSize(edge).width != 6) faults.push_back(std::string(edge) + " is not 6 wide");
    const engine::Size candy = frameSize("candy0.png");
    // The prefix also takes in candyking.png and every lettered kind, so those must match
    // candy0.png as well as the plain candies and the two fruits.
    for (const std::string& name : gameFrames())
        if (name.starts_with("candy") || name.starts_with("fruit")) expectSize(name, frameSize(name), candy);
    for (const std::string& name : numbered("sl", 0, 9, ".png")) expectSize(name, frameSize(name), frameSize("sl0.png"));
    expectSize("title_time.png", frameSize("title_time.png"), frameSize("title_move.png"));
    // The bar sets the wanted size and the fill is the one named in the fault.
    for (const auto& [bar, fill] : {std::pair{"prog_bg.png", "prog_move.png"}, std::pair{"s_prog_bg.png", "s_prog_up.png"},
                                    std::pair{"v_progbg.png", "v_progup.png"}})
        expectSize(fill, fileSize(fill), fileSize(bar));
    // Heights are not checked, so a background may be of any height.
    for (const char* background : {"loading.jpg", "startbg.png", "bg_schapter.jpg", "bg_schapter2.jpg", "scene1.jpg"})
        if (fileSize(background).width != 480) faults.push_back(std::string(background) + " is not 480 wide");
    EXPECT_EQ(faults, std::vector<std::string>());
}

}  // namespace
