/*
 * Runs every pairing of shipped language and screen shape as a test of its own. The fixture sets
 * the run language first; faultsOn then starts a fresh install, shows each screen in turn,
 * measures the labels it drew and returns the faults as strings, which the test reports one by
 * one. A last test sends an altered English table through the same path to show that an overlong
 * text is caught.
 */
#include "DrawnLabels.h"
#include "LanguageScreens.h"

#include "game/app/KvoGame.h"
#include "game/app/LanguageChoice.h"

#include "engine/platform/Director.h"

#include "support/FreshInstall.h"
#include "support/GameSheets.h"
#include "support/ScreenDrawing.h"
#include "support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Draws the screens on a shape in the language of a fresh install and collects what does not fit,
// each fault naming its screen.
std::vector<std::string> faultsOn(const ScreenShape& shape, const std::vector<TextScreen>& screens,
                                  const std::string& assetRoot = "")
{
    testsupport::FreshInstall install;
    // The replacement root is put in place before the game is first asked for.
    if (!assetRoot.empty()) install.useAssets(assetRoot);
    KvoGame& game = install.game();
    game.setScreenType(shape.type);
    game.checkDailyBonus();
    testsupport::ScreenDrawing drawing;
    const engine::Size design = getDesignResolutionForScreenType(shape.type);
    // A failed setup comes back as a fault of its own; an empty list would read as a pass.
    if (!drawing.open(shape.frameWidth, shape.frameHeight, design) || !testsupport::loadGameSheets()) return {"cannot draw"};
    std::vector<std::string> faults;
    for (const TextScreen& screen : screens) {
        screen.show();
        const std::vector<DrawnLabel> labels = measureDrawnLabels(drawing);
        // A screen that draws no label has nothing to measure, so without this it would pass
        // unchecked.
        if (labels.empty()) faults.push_back(std::string(screen.name) + ": no text drawn");
        for (const std::string& fault : findFitFaults(labels, design)) faults.push_back(std::string(screen.name) + ": " + fault);
        // English is the language the layouts were drawn for: every text at the size its screen chose.
        for (const DrawnLabel& label : labels) {
            // In the other languages a shrunken text is accepted as long as findFitFaults has
            // nothing to say about it.
            if (label.shrunk && game.getLocalLanguage() == DEFAULT_LANGUAGE) {
                faults.push_back(std::string(screen.name) + ": \"" + label.text + "\" is drawn smaller than its screen chose");
            }
        }
    }
    // The director is shared by all tests in the process, so its scene goes before the sheets it
    // was drawn with.
    engine::Director::getInstance().reset();
    testsupport::unloadGameSheets();
    return faults;
}

class TextFitTest : public testing::TestWithParam<std::tuple<std::string, ScreenShape>> {
protected:
    void SetUp() override { setRunLanguage(std::get<0>(GetParam())); }
    void TearDown() override { setRunLanguage(""); }
};

TEST_P(TextFitTest, EveryTextStaysInItsBoxAndOffTheOthers)
{
    for (const std::string& fault : faultsOn(std::get<1>(GetParam()), textScreens())) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest,
                         testing::Combine(testing::ValuesIn(shippedLanguages()), testing::ValuesIn(screenShapesToCheck())),
                         [](const testing::TestParamInfo<std::tuple<std::string, ScreenShape>>& language) {
                             std::string name = std::get<0>(language.param) + "_" + std::get<1>(language.param).name;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name: "pt-BR" on a shape "tall" becomes "pt_BR_tall".
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

// The game's asset root with the English table replaced by `table`.
void writeAssetsWithTable(const testsupport::TempDirectory& root, const std::string& table)
{
    const std::filesystem::path built = std::filesystem::path(SKYPLINK_BINARY_DIR) / "assets";
    // "local" is left unlinked so that the write below makes a real folder in the temporary root.
    // Through a link it would overwrite the built table.
    for (const auto& entry : std::filesystem::directory_iterator(built)) {
        if (entry.path().filename() != "local") std::filesystem::create_directory_symlink(entry.path(), std::filesystem::path(root.path()) / entry.path().filename());
    }
    root.write("local/strings-en.plist", table);
}

TEST(TextFitCheck, FindsATextMadeTooLongForItsButton)
{
    std::ifstream english(std::string(SKYPLINK_BINARY_DIR) + "/assets/local/strings-en.plist");
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::string table((std::istreambuf_iterator<char>(english)), std::istreambuf_iterator<char>());
    const std::string yes = "<string>yes</string>";
    // Without this check, replace would throw on a position of npos once the table's wording
    // changes.
    ASSERT_NE(table.find(yes), std::string::npos);
    table.replace(table.find(yes), yes.size(), "<string>yes, quit and lose this climb for good</string>");
    testsupport::TempDirectory assets;
    writeAssetsWithTable(assets, table);

    std::vector<TextScreen> quitNow;
    for (const TextScreen& screen : textScreens()) {
        if (std::string(screen.name) == "quit-now") quitNow.push_back(screen);
    }
    // If the screen were renamed, the list would be empty and the check would run on nothing.
    ASSERT_EQ(quitNow.size(), 1u);
    const std::vector<std::string> faults = faultsOn(screenShapesToCheck().front(), quitNow, assets.path());
    const std::string label = "\"yes, quit and lose this climb for good\"";
    // Both faults come from the one label: the first from findFitFaults, the second from the
    // English size rule. The matcher allows no further fault, so the longer text must leave the
    // rest of the screen undisturbed.
    EXPECT_THAT(faults, testing::UnorderedElementsAre(testing::AllOf(testing::HasSubstr(label), testing::HasSubstr("runs out of its box")),
                                                      testing::AllOf(testing::HasSubstr(label), testing::HasSubstr("drawn smaller"))));
}

} // namespace
