// The seven sprite sheets the game preloads, and which frames each holds.

#include "art.h"
#include "output.h"
#include "sheet.h"
#include "steps.h"

namespace artgen {

namespace {

struct SheetPlan {
    const char* plist;
    void (*fill)(Sheet&);
};

void addMenuSheet(Sheet& sheet);
void addPlaySheet(Sheet& sheet);

// Border pieces have a sheet of their own: the game draws them with
// nearest-neighbour filtering, which it sets on their whole texture.
constexpr SheetPlan kSheets[] = {
    {"glimmora1-kivo-yuansu.plist", addPieceFrames}, {"glimmora1-kivo-border.plist", addBorderFrames},
    {"glimmora1-num-kivo.plist", addDigitFrames},    {"glimmora1-kivo-barrier.plist", addBlockerFrames},
    {"glimmora1-kivo-chp.plist", addMenuSheet},      {"glimmora1-kivo-chp2.plist", addPlaySheet},
    {"csb_effect1/effect.plist", addEffectFrames},
};

std::vector<Picture> allPictures() {
    std::vector<Picture> all;
    for (auto list : {menuPictures, playPictures, particlePictures, dialogPictures, guidePictures}) {
        std::vector<Picture> pictures = list();
        all.insert(all.end(), pictures.begin(), pictures.end());
    }
    return all;
}

void addFramesOf(Sheet& sheet, const std::vector<Picture>& pictures) {
    for (const Picture& picture : pictures)
        if (picture.alsoFrame) sheet.add(picture.name, picture.draw());
}

// The menus' open-source pictures join the chapter buttons; the play
// screen's join the play frames. (The dialogs' pictures are files: their
// panels would not fit a texture the renderer draws well at tablet sizes.)
void addMenuSheet(Sheet& sheet) {
    addMapFrames(sheet);
    addFramesOf(sheet, menuPictures());
}

void addPlaySheet(Sheet& sheet) {
    addPlayFrames(sheet);
    addFramesOf(sheet, playPictures());
}

void writeSheets(const Output& output) {
    for (const SheetPlan& plan : kSheets) {
        Sheet sheet(plan.plist);
        plan.fill(sheet);
        sheet.write(output);
    }
}

void writePictures(const Output& output) {
    for (const Picture& picture : allPictures()) output.writePicture(picture.name, picture.draw());
}

const StepRegistration kSheetsStep("sheets", writeSheets);
const StepRegistration kPicturesStep("pictures", writePictures);

}  // namespace

}  // namespace artgen
