#pragma once
// The shape of the one-line dialogs ("Enter player name", "Change game
// speed"): a window at one place with an input line, OK and Cancel under it,
// tabbing in that order, the line focused. OK and Enter do the dialog's
// on_ok; Cancel and Escape close it.
#include <ClanLib/Display/input_event.h>
#include <ClanLib/Display/keyboard.h>
#include <ClanLib/Display/keys.h>
#include <ClanLib/GUI/button.h>
#include <ClanLib/GUI/gui_manager.h>
#include <ClanLib/GUI/inputbox.h>
#include <ClanLib/GUI/window.h>
#include <ClanLib/Signals/slot_container.h>

#include <map>
#include <memory>
#include <string>

#include "app/menus/gui_parts.h"

// Dialog: the dialog itself, with its public on_ok.
template <class Dialog>
class KV_InputLineDialog : public CL_Window {
public:
    bool is_accepted() const { return accepted_; }
    CL_InputBox* get_input() const { return input_; }

protected:
    // The line is named `input_name` and shows `text`.
    KV_InputLineDialog(CL_Component* parent, const std::string& title, const std::string& input_name,
                       const std::string& text)
        : CL_Window(CL_Rect(200, 150, 500, 265), title, parent, parent->get_style_manager()) {
        CL_Component* client = get_client_area();
        input_ = kv_keep(components_, input_name, new CL_InputBox(CL_Rect(15, 40, 270, 65), client));
        auto* ok = kv_keep(components_, "btn_ok", new CL_Button(CL_Point(180, 75), "OK", client));
        auto* cancel = kv_keep(components_, "btn_cancel", new CL_Button(CL_Point(220, 75), "Cancel", client));
        ok->find_preferred_size();
        cancel->find_preferred_size();
        if (!text.empty()) input_->set_text(text);
        input_->set_tab_id(1);
        ok->set_tab_id(2);
        cancel->set_tab_id(3);
        input_->set_focus();

        slots_.connect(ok->sig_clicked(), this, &KV_InputLineDialog::accept);
        slots_.connect(cancel->sig_clicked(), static_cast<CL_Component*>(this), &CL_Component::quit);
        slots_.connect(CL_Keyboard::sig_key_down(), this, &KV_InputLineDialog::on_key_down);
    }

    std::map<std::string, std::shared_ptr<CL_Component>> components_;
    CL_SlotContainer slots_;
    CL_InputBox* input_ = nullptr;
    bool accepted_ = false;

private:
    // Called once the dialog is whole, so its own on_ok may run.
    void accept() { static_cast<Dialog*>(this)->on_ok(); }

    void on_key_down(const CL_InputEvent& key) {
        if (!get_gui_manager()->is_input_enabled()) return;
        if (key.id == CL_KEY_ESCAPE) quit();
        if (key.id == CL_KEY_ENTER) accept();
    }
};
