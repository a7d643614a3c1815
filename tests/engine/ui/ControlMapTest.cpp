// The controls file the window tests read: what a press would reach now, rewritten in the frame
// the screen changes.
#include "UiFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/ControlMap.h"

using namespace engine;

namespace {
std::string Read(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
} // namespace

TEST_F(UiTest, TheControlsFileListsOnlyWhatAPressReachesAndFollowsTheScreenAtOnce) {
    const auto file = std::filesystem::path(::testing::TempDir()) / ("controls_" + std::to_string(::getpid()) + ".txt");
    Canvas* menu = MakeCanvas("Menu", 0);
    MakeButton("Play", menu, {0.5f, 0.5f}, {0, 0}, {300, 120});
    MakeButton("Shop", menu, {0, 1}, {200, -100}, {300, 120});
    auto* writer = GameObject::Create("ControlMap")->AddComponent<ControlMapWriter>();
    writer->path = file.string();
    runner.Step(1);
    EXPECT_EQ(Read(file), "Play 960 540\nShop 200 100\n");

    // A dialog with a backdrop over the whole screen: only its own control is left, in the
    // very next frame (no time passes on the virtual clock but that frame's).
    Canvas* dialog = MakeCanvas("Dialog", 10);
    Image* backdrop = MakeImage("Backdrop", dialog, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    MakeButton("Close", backdrop, {0.5f, 0.5f}, {0, -300}, {200, 90});
    runner.Step(1);
    EXPECT_EQ(Read(file), "Close 960 840\n");

    // A dialog that covers only the middle leaves the corner's control reachable.
    RectTransform::Of(*backdrop->gameObject()).sizeDelta = {800, 800};
    runner.Step(1);
    EXPECT_EQ(Read(file), "Shop 200 100\nClose 960 840\n");

    dialog->gameObject()->SetActive(false);
    runner.Step(1);
    EXPECT_EQ(Read(file), "Play 960 540\nShop 200 100\n");
    std::filesystem::remove(file);
}
