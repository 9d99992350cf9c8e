/*
 * The options screen shows the current player's game speed in a label. The label is refreshed
 * whenever a refill flag is set: on each leave and after a change. The speed button opens
 * KV_ChangeGameSpeed through kv_ask_game_speed, which repeats the dialog and the range message
 * until a value is accepted or the dialog is cancelled. An accepted speed is written to the
 * player's file at once.
 */
#include "app/menus/menu_options.h"

#include <ClanLib/Display/input_event.h>
#include <ClanLib/Display/keyboard.h>
#include <ClanLib/Display/keys.h>
#include <ClanLib/GUI/button.h>
#include <ClanLib/GUI/inputbox.h>
#include <ClanLib/GUI/label.h>

#include "app/menu_logic/game_speed.h"
#include "app/menus/focus_keeper.h"
#include "app/menus/menu_parts.h"
#include "app/menus/message_box.h"
#include "app/menus/modal_run.h"
#include "app/players/player_table.h"
#include "app/style/focus.h"
#include "app/style/style_manager.h"

KV_Menu_Options::KV_Menu_Options(KV_MenuManager* owner, CL_StyleManager_QX* style, const std::string& layout)
    : KV_MenuGeneric(owner, style, layout), background_("menu_left_top", style->get_resources()) {
    CL_ComponentManager* c = get_components();
    btn_to_main_ = kv_find_component<CL_Button>(c, "btn_to_main_menu");
    btn_change_game_speed_ = kv_find_component<CL_Button>(c, "btn_change_game_speed");
    lbl_game_speed_ = kv_find_component<CL_Label>(c, "lbl_game_speed");
    if (btn_to_main_) slots_.connect(btn_to_main_->sig_clicked(), this, &KV_Menu_Options::on_back);
    if (btn_change_game_speed_)
        slots_.connect(btn_change_game_speed_->sig_clicked(), this, &KV_Menu_Options::on_change_game_speed);
    // Both buttons share one key handler, so Up and Down step the focus to the previous or next
    // component and Escape goes back from either.
    for (CL_Button* button : {btn_change_game_speed_, btn_to_main_})
        if (button) slots_.connect(button->sig_key_down(), this, &KV_Menu_Options::on_key_down);
}

void KV_Menu_Options::on_key_down(const CL_InputEvent& key) {
    if (key.id == CL_KEY_UP) QxFocus::focus_previous(this);
    if (key.id == CL_KEY_DOWN) QxFocus::focus_next(this);
    if (key.id == CL_KEY_ESCAPE) on_back();
}

KV_Menu_Options::~KV_Menu_Options() = default;

void KV_Menu_Options::change_menu(const std::string& name) {
    refill_ = true;
    KV_MenuGeneric::change_menu(name);
}

void KV_Menu_Options::run_frame() {
    if (refill_) {
        refill_ = false;
        const std::shared_ptr<KV_Player> player = g_player_table.current();
        if (player && lbl_game_speed_) lbl_game_speed_->set_text(std::to_string(player->get_game_speed()));
    }
    KV_MenuGeneric::run_frame();
}

void KV_Menu_Options::on_change_game_speed() {
    const std::shared_ptr<KV_Player> player = g_player_table.current();
    if (!player) return;
    int speed = player->get_game_speed();
    // A cancelled dialog returns false with `speed` untouched, and nothing is saved.
    if (!KV_ChangeGameSpeed::run(this, speed)) return;
    player->set_game_speed(speed);
    g_player_table.save(*player);
    // The label shows the new speed from the next frame.
    refill_ = true;
}

bool KV_ChangeGameSpeed::run(CL_Component* parent, int& speed) {
    // The asking works on a copy, so the caller's speed stays as it was unless the answer is
    // accepted.
    int32_t value = speed;
    const bool ok = kv_ask_game_speed(
        value,
        [parent](int32_t shown, std::string& typed) {
            // Gone before the range message, if any, shows.
            KV_FocusKeeper focus(parent);
            KV_ChangeGameSpeed dialog(parent, shown);
            kv_run_modal(dialog);
            typed = dialog.get_typed();
            return dialog.is_accepted();
        },
        [parent] { KV_MessageBox::show(parent, "Error", KV_TEXT_GAME_SPEED_RANGE, "OK"); });
    if (ok) speed = value;
    return ok;
}

KV_ChangeGameSpeed::KV_ChangeGameSpeed(CL_Component* parent, int speed)
    : KV_InputLineDialog(parent, "Change game speed", "input_speed", std::to_string(speed)) {}

KV_ChangeGameSpeed::~KV_ChangeGameSpeed() = default;

std::string KV_ChangeGameSpeed::get_typed() const { return typed_; }

void KV_ChangeGameSpeed::on_ok() {
    // Marked accepted only when the input line exists; quit ends the modal run either way. OK and
    // Enter both end up here.
    if (input_) {
        typed_ = input_->get_text();
        accepted_ = true;
    }
    quit();
}
