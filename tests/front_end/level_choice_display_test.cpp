// The level choice as a player meets it: the real screens of the menu manager
// on the shipped layout and look, a current player, and real mouse clicks, wheel
// turns and keys sent through xdotool under an X server. Each wait is on what
// the screen does, with a wall-clock guard only against a hang.
#include <gtest/gtest.h>

#include <ClanLib/core.h>
#include <ClanLib/display.h>
#include <ClanLib/gui.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/menus/menu_generic.h"
#include "app/menus/menu_manager.h"
#include "app/players/player_table.h"
#include "app/style/button_style.h"
#include "app/style/listbox_style.h"
#include "foundation/temp_dir.h"
#include "front_end/front_end_display.h"

using front_end_display::FrontEndDisplay;

namespace {

const char* const kButtons[] = {"btn_to_play_menu", "btn_replay_demo", "btn_save_demo", "btn_to_main_menu"};

class LevelChoice : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[4096];
        ASSERT_TRUE(getcwd(cwd, sizeof cwd));
        old_cwd_ = cwd;
        // The screens load their layouts from the game's folder; the player's file goes to a scratch one.
        ASSERT_EQ(chdir(KARVOLT_SOURCE_DIR "/data"), 0);
        old_players_ = g_player_table.get_folder();
        g_player_table.set_folder(players_.path());
        ASSERT_TRUE(g_player_table.add("Tess"));
        ASSERT_TRUE(g_player_table.select("Tess"));
        // Only the screens take the pointer and the keys.
        FrontEndDisplay::gui->disable_input();
        manager_ = std::make_unique<KV_MenuManager>(FrontEndDisplay::resources, FrontEndDisplay::style);
        xdotool("windowraise " + FrontEndDisplay::window_id + " windowfocus " + FrontEndDisplay::window_id);
        mouse_to(20, 20);
        open("menu_game");
    }
    void TearDown() override {
        mouse_to(20, 20);  // off every screen's buttons for what runs next
        manager_.reset();
        g_player_table.remove("Tess");
        g_player_table.set_folder(old_players_);
        FrontEndDisplay::gui->enable_input();
        EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    }

    // The screen comes up as the manager switches to it, and runs its first frames.
    void open(const std::string& name) {
        manager_->switch_to(name);
        screen_ = manager_->get_current().get();
        ASSERT_EQ(screen_, manager_->get_menu(name).get()) << name;
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) screen_->run_frame();
    }
    // Frames of the current screen until `done`, at most 10 s.
    bool frames_until(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < guard) frames(1);
        return done();
    }
    static void xdotool(const std::string& args) {
        ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
    }
    void mouse_to(int x, int y) {
        xdotool("mousemove --window " + FrontEndDisplay::window_id + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void click(int x, int y) {
        mouse_to(x, y);
        xdotool("click 1");
    }
    void key(const std::string& name) { xdotool("key " + name); }
    // The pointer goes to a corner while the level choice is not the current screen:
    // the motion reaches the window, but that screen takes no input and hears none of it.
    void pointer_away_elsewhere() {
        mouse_to(20, 20);
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((CL_Mouse::get_x() != 20 || CL_Mouse::get_y() != 20) && std::chrono::steady_clock::now() < guard)
            CL_System::keep_alive(10);
        ASSERT_EQ(CL_Mouse::get_x(), 20);
        ASSERT_EQ(CL_Mouse::get_y(), 20);
    }

    template <class T>
    T* part(const std::string& name) {
        return dynamic_cast<T*>(screen_->get_components()->get_component(name));
    }
    CL_ListBox* levels() { return part<CL_ListBox>("levels"); }
    CL_ListBox* levelsets() { return part<CL_ListBox>("levelsets"); }
    CL_Button* button(const std::string& name) { return part<CL_Button>(name); }
    CL_Button_QX* look(const std::string& name) { return dynamic_cast<CL_Button_QX*>(button(name)->get_style()); }
    static CL_Point middle(CL_Component* c) {
        return CL_Point(c->get_screen_x() + c->get_width() / 2, c->get_screen_y() + c->get_height() / 2);
    }
    // The middle of a list's row, which must be in view.
    static CL_Point row_middle(CL_ListBox* list, int row) {
        CL_Component* client = list->get_client_area();
        return CL_Point(client->get_screen_x() + 40,
                        client->get_screen_y() + list->get_item_height() * (row - list->get_top_item()) +
                            list->get_item_height() / 2);
    }
    // Pictures go to the folder the test started in (the build's), not the game's.
    std::string picture(const std::string& name) const { return old_cwd_ + "/" + name; }
    bool focus_in(CL_Component* c) {
        for (CL_Component* f = screen_->get_focus(); f; f = f->get_parent())
            if (f == c) return true;
        return false;
    }

    // The buttons drawn lit once every fade has run out: painted, read back, and
    // a button is lit when some pixel of its text is white (a resting one is grey).
    std::vector<std::string> lit_buttons(const std::string& png) {
        EXPECT_TRUE(frames_until([&] {
            for (const char* name : kButtons) {
                const int b = look(name)->get_brightness();
                if (b != 200 && !(b == 255 && look(name)->is_lit_by_pointer())) return false;
            }
            return true;
        })) << "the fades end";
        screen_->show();
        CL_PixelBuffer shot = CL_Display::get_back_buffer();
        CL_ProviderFactory::save(shot, picture(png));
        shot.lock();
        std::vector<std::string> lit;
        for (const char* name : kButtons) {
            CL_Button* b = button(name);
            bool white = false;
            for (int y = b->get_screen_y(); y < b->get_screen_y() + b->get_height() && !white; ++y)
                for (int x = b->get_screen_x(); x < b->get_screen_x() + b->get_width() && !white; ++x) {
                    const CL_Color c = shot.get_pixel(x, y);
                    white = std::min({c.get_red(), c.get_green(), c.get_blue()}) >= 250;
                }
            if (white) lit.push_back(name);
        }
        shot.unlock();
        CL_Display::flip();
        return lit;
    }

    test_support::TempDir players_;
    std::string old_cwd_, old_players_;
    std::unique_ptr<KV_MenuManager> manager_;
    KV_MenuGeneric* screen_ = nullptr;
};

}  // namespace

// Whatever the mouse did on the level list before, Down moves one row and Up one back.
TEST_F(LevelChoice, AKeyMovesOneRowWhateverTheMouseDidBefore) {
    const struct {
        const char* what;
        std::function<void()> mouse;
    } cases[] = {
        {"nothing", [] {}},
        {"a click on a row",
         [&] {
             const CL_Point at = row_middle(levels(), levels()->get_top_item() + 3);
             click(at.x, at.y);
             ASSERT_TRUE(frames_until([&] { return levels()->get_client_area()->has_focus(); }));
         }},
        {"the wheel, then a click on a row",
         [&] {
             const CL_Point over = middle(levels());
             mouse_to(over.x, over.y);
             const int top = levels()->get_top_item();
             xdotool("click 5");
             ASSERT_TRUE(frames_until([&] { return levels()->get_top_item() == top + 5; })) << "the wheel turns the list";
             const int row = levels()->get_top_item() + 2;
             const CL_Point at = row_middle(levels(), row);
             click(at.x, at.y);
             ASSERT_TRUE(frames_until([&] { return levels()->get_current_item() == row; }));
         }},
        {"a click on the level sets, then Right",
         [&] {
             const CL_Point at = row_middle(levelsets(), levelsets()->get_current_item());
             click(at.x, at.y);
             ASSERT_TRUE(frames_until([&] { return focus_in(levelsets()); }));
             key("Right");
             ASSERT_TRUE(frames_until([&] { return focus_in(levels()); }));
         }},
    };
    ASSERT_GT(levels()->get_count(), 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.mouse();
        ASSERT_TRUE(focus_in(levels()));
        const int before = levels()->get_current_item();
        key("Down");
        ASSERT_TRUE(frames_until([&] { return levels()->get_current_item() != before; }));
        EXPECT_EQ(levels()->get_current_item(), before + 1);
        key("Up");
        ASSERT_TRUE(frames_until([&] { return levels()->get_current_item() != before + 1; }));
        EXPECT_EQ(levels()->get_current_item(), before);
        mouse_to(20, 20);
    }
}

// Play clicked with the mouse, the pointer moved away in play, back in the level
// choice: the keys light one button, and the pointer never lights a second.
TEST_F(LevelChoice, OneButtonIsLitAfterThePointerAndTheKeys) {
    const CL_Point play = middle(button("btn_to_play_menu"));
    mouse_to(play.x, play.y);
    ASSERT_TRUE(frames_until([&] { return look("btn_to_play_menu")->get_brightness() == 255; }));
    xdotool("click 1");
    ASSERT_TRUE(frames_until([&] { return manager_->get_current() == manager_->get_menu("menu_play"); }));
    pointer_away_elsewhere();
    open("menu_game");  // as Escape or a won level brings it back

    key("Down");
    ASSERT_TRUE(frames_until([&] { return button("btn_replay_demo")->has_focus(); }));
    key("Down");
    ASSERT_TRUE(frames_until([&] { return button("btn_save_demo")->has_focus(); }));
    EXPECT_EQ(lit_buttons("level_choice_keys_after_a_click.png"), std::vector<std::string>{"btn_save_demo"});

    // The pointer on another button lights it, and Enter would press it.
    const CL_Point replay = middle(button("btn_replay_demo"));
    mouse_to(replay.x, replay.y);
    ASSERT_TRUE(frames_until([&] { return look("btn_replay_demo")->get_brightness() == 255; }));
    EXPECT_TRUE(button("btn_replay_demo")->has_focus());
    EXPECT_EQ(lit_buttons("level_choice_pointer_on_replay.png"), std::vector<std::string>{"btn_replay_demo"});

    // The pointer on Back while the level list has the focus; the keys take over.
    key("Up");
    key("Up");
    ASSERT_TRUE(frames_until([&] { return focus_in(levels()); }));
    const CL_Point back = middle(button("btn_to_main_menu"));
    mouse_to(back.x, back.y);
    ASSERT_TRUE(frames_until([&] { return look("btn_to_main_menu")->get_brightness() == 255; }));
    EXPECT_EQ(lit_buttons("level_choice_pointer_on_back.png"), std::vector<std::string>{"btn_to_main_menu"});
    key("Right");
    ASSERT_TRUE(frames_until([&] { return button("btn_to_play_menu")->has_focus(); }));
    EXPECT_EQ(lit_buttons("level_choice_keys_after_the_pointer.png"), std::vector<std::string>{"btn_to_play_menu"});

    // The pointer on Back, the level list's Escape to the main menu, the pointer
    // away there: back in the level choice no button is lit.
    key("Up");
    ASSERT_TRUE(frames_until([&] { return focus_in(levels()); }));
    mouse_to(20, 20);
    frames(3);
    mouse_to(back.x, back.y);
    ASSERT_TRUE(frames_until([&] { return look("btn_to_main_menu")->get_brightness() == 255; }));
    key("Escape");
    ASSERT_TRUE(frames_until([&] { return manager_->get_current() == manager_->get_menu("menu_main"); }));
    pointer_away_elsewhere();
    open("menu_game");
    ASSERT_TRUE(focus_in(levels()));
    EXPECT_EQ(lit_buttons("level_choice_back_after_the_main_menu.png"), std::vector<std::string>{});
}

// The screen opens in the level list, after a mouse pick of a level set too; a
// player who left by a button comes back to it.
TEST_F(LevelChoice, OpensInTheLevelListUnlessLeftByAButton) {
    EXPECT_TRUE(focus_in(levels())) << "the first visit";

    const CL_Point set = row_middle(levelsets(), levelsets()->get_current_item());
    click(set.x, set.y);
    ASSERT_TRUE(frames_until([&] { return focus_in(levelsets()); }));
    key("Return");  // Enter in the level sets plays the current level
    ASSERT_TRUE(frames_until([&] { return manager_->get_current() == manager_->get_menu("menu_play"); }));
    open("menu_game");
    EXPECT_TRUE(focus_in(levels())) << "back from play after a mouse pick of the set";
    const int set_row = levelsets()->get_current_item(), level_row = levels()->get_current_item();
    key("Down");
    ASSERT_TRUE(frames_until([&] { return levels()->get_current_item() != level_row; }));
    EXPECT_EQ(levels()->get_current_item(), level_row + 1);
    EXPECT_EQ(levelsets()->get_current_item(), set_row);

    button("btn_save_demo")->set_focus();
    key("Escape");
    ASSERT_TRUE(frames_until([&] { return manager_->get_current() == manager_->get_menu("menu_main"); }));
    open("menu_game");
    EXPECT_TRUE(button("btn_save_demo")->has_focus()) << "back after leaving by a button";
}

// Every row of every shipped level set shows whole: its number and its whole title
// fit beside the scroll bar.
TEST_F(LevelChoice, EveryShippedLevelRowFitsTheList) {
    CL_Font font("ListBox/font", FrontEndDisplay::resources);
    ASSERT_GE(levelsets()->get_count(), 2);
    for (int set = 0; set < levelsets()->get_count(); ++set) {
        levelsets()->set_current_item(set);
        frames(1);
        CL_ListBox* list = levels();
        ASSERT_GT(list->get_count(), 0) << levelsets()->get_text(set);
        const int room = QxListLook::text_room(list->get_client_area()->get_width());
        for (int row = 0; row < list->get_count(); ++row)
            EXPECT_LE(font.get_width(list->get_text(row)), room) << levelsets()->get_text(set) << ": "
                                                                 << list->get_text(row);
    }
    levelsets()->set_current_item(0);
    levels()->set_current_item(49);
    frames(2);
    screen_->show();
    CL_ProviderFactory::save(CL_Display::get_back_buffer(), picture("level_choice_long_titles.png"));
    CL_Display::flip();
}
