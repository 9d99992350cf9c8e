/*
 * The base of every menu screen. run repeats run_frame until leave_ is set by change_menu, leave
 * or quit; each frame paints through the GUI manager, flips and gives ClanLib a 10 ms keep-alive.
 * Input can be held off until every watched key is up. KeyWait is polled on each keep-alive pass
 * and turns the input back on then.
 */
#include "app/menus/menu_generic.h"

#include <ClanLib/Core/System/system.h>
#include <ClanLib/Display/color.h>
#include <ClanLib/Display/display.h>
#include <ClanLib/Display/keyboard.h>
#include <ClanLib/Display/keys.h>
#include <ClanLib/GUI/component_manager.h>

#include "app/menus/menu_manager.h"
#include "app/style/button_style.h"
#include "app/style/style_manager.h"

namespace {

// The keys the screens and dialogs act on.
const int kWatchedKeys[] = {CL_KEY_ENTER, CL_KEY_ESCAPE, CL_KEY_SPACE, CL_KEY_TAB,   CL_KEY_LEFT,      CL_KEY_UP,
                            CL_KEY_RIGHT, CL_KEY_DOWN,   CL_KEY_HOME,  CL_KEY_END,   CL_KEY_PRIOR,     CL_KEY_NEXT,
                            CL_KEY_1,     CL_KEY_2,      CL_KEY_3,     CL_KEY_4,     CL_KEY_F1,        CL_KEY_F2,
                            CL_KEY_B,     CL_KEY_M,      CL_KEY_N,     CL_KEY_R,     CL_KEY_BACKSPACE, CL_KEY_DELETE};

// With no keyboard device no key counts as held, so the input is never held back.
bool watched_key_down() {
    if (CL_Keyboard::get_device_count() < 1) return false;
    for (int key : kWatchedKeys)
        if (CL_Keyboard::get_keycode(key)) return true;
    return false;
}

}  // namespace

KV_MenuGeneric::KV_MenuGeneric(KV_MenuManager* owner, CL_StyleManager_QX* style, const std::string& layout)
    : CL_GUIManager(style), owner_(owner), style_(style) {
    components_ = std::make_unique<CL_ComponentManager>(layout, this);
    slots_.connect(sig_paint(), this, &KV_MenuGeneric::draw_background);
    slots_.connect(sig_focus_changed(), this, &KV_MenuGeneric::on_focus_changed);
}

KV_MenuGeneric::~KV_MenuGeneric() {
    // The components are children of this GUI manager: let them go while it still stands.
    components_.reset();
}

void KV_MenuGeneric::draw_background() { CL_Display::clear(CL_Color(0, 0, 0, 255)); }

void KV_MenuGeneric::change_menu(const std::string& name) {
    leave_ = true;
    // leave_ is set before switch_to, so this screen's run loop stops after the current frame.
    owner_->switch_to(name);
}

void KV_MenuGeneric::on_focus_changed(CL_Component* /*component*/) {}

void KV_MenuGeneric::run_frame() {
    show();
    CL_Display::flip(-1);
    CL_System::keep_alive(10);
}

void KV_MenuGeneric::enable_input_after_keys() {
    if (!watched_key_down()) {
        key_wait_.waiting = false;
        enable_input();
        return;
    }
    // The input stays off until a keep-alive pass finds every watched key up.
    disable_input();
    key_wait_.waiting = true;
}

void KV_MenuGeneric::stop_input() {
    key_wait_.waiting = false;
    disable_input();
    // The pointer's leaving no longer reaches this screen: a button it lit would
    // still be lit on the next visit.
    CL_Button_QX::end_pointer_lights(this);
}

void KV_MenuGeneric::KeyWait::keep_alive() {
    // Does nothing unless a wait is on; while any watched key is still held, it checks again on
    // the next pass.
    if (!waiting || watched_key_down()) return;
    waiting = false;
    menu_.enable_input();
}

void KV_MenuGeneric::run() {
    // Reset on each entry, so a screen left earlier runs again; because the loop is do-while, one
    // frame runs even when leave_ is set during that frame.
    leave_ = false;
    do {
        run_frame();
    } while (!leave_);
}

void KV_MenuGeneric::quit() {
    leave_ = true;
    owner_->quit();
}
