/*
 * Runs a modal window that lists the current player's demo files and takes a name to save a demo
 * under. The constructor builds a list, an input box and OK and Cancel buttons, sets the tab
 * order, fills the list from the player's demo scanner and connects every action. Choosing a row
 * copies its text into the input box. OK, Return in the box or Enter in the list accept the run;
 * Cancel or Escape reject it. run_once reports which of these ended the run, and get_name and
 * set_name go through the input box.
 */
#include "app/menus/save_demo_dialog.h"

#include <ClanLib/Display/input_event.h>
#include <ClanLib/Display/keys.h>
#include <ClanLib/GUI/button.h>
#include <ClanLib/GUI/inputbox.h>
#include <ClanLib/GUI/listbox.h>

#include "app/menus/gui_parts.h"
#include "app/menus/modal_run.h"
#include "app/players/player_table.h"
#include "app/style/list_items.h"

KV_SaveDemo::KV_SaveDemo(CL_Component* parent)
    : CL_Window(CL_Rect(100, 100, 380, 430), "Enter demo name", parent, parent->get_style_manager()) {
    CL_Component* client = get_client_area();
    demos_ = kv_keep(components_, "demos", new CL_ListBox(CL_Rect(15, 35, 250, 255), client));
    edit_ = kv_keep(components_, "edit_demo_name", new CL_InputBox(CL_Rect(15, 260, 250, 285), client));
    auto* ok = kv_keep(components_, "btn_ok", new CL_Button(CL_Point(180, 290), "OK", client));
    auto* cancel = kv_keep(components_, "btn_cancel", new CL_Button(CL_Point(210, 290), "Cancel", client));
    ok->find_preferred_size();
    cancel->find_preferred_size();
    demos_->set_multi_selection(false);
    edit_->set_tab_id(1);
    ok->set_tab_id(2);
    cancel->set_tab_id(3);
    demos_->set_tab_id(4);

    // With no current player, or a player without a demo scanner, the list starts empty and only a
    // typed name can be given.
    const std::shared_ptr<KV_Player> player = g_player_table.current();
    std::vector<CL_ListItem*> rows;
    if (player && player->get_demo_scanner()) {
        for (const std::string& name : player->get_demo_scanner()->scan_files()) {
            rows.push_back(new CL_ListItem);
            rows.back()->str = name;
        }
    }

    slots_.connect(ok->sig_clicked(), this, &KV_SaveDemo::on_accept);
    slots_.connect(edit_->sig_return_pressed(), this, &KV_SaveDemo::on_accept);
    slots_.connect(edit_->sig_key_down(), this, &KV_SaveDemo::on_name_key_down);
    slots_.connect(cancel->sig_clicked(), this, &KV_SaveDemo::on_cancel);
    // Row choices reach on_demo_selected through demo_rows_, which also fills the list below.
    demo_rows_.connect(demos_, [this](int row) { on_demo_selected(row); });
    // The list hears its client area's keys too (see kv_connect_list_keys).
    slots_.connect(demos_->sig_key_down(), this, &KV_SaveDemo::on_list_key_down);
    demo_rows_.fill(rows, 0);
    // The focus starts in the name box, so typing and Return work without a click.
    edit_->set_focus();
}

KV_SaveDemo::~KV_SaveDemo() = default;

bool KV_SaveDemo::run_once() {
    // Only a closing action of this run counts: the window's own close button saves nothing.
    accepted_ = false;
    kv_run_modal(*this);
    return accepted_;
}

// Empty when the input box is absent; otherwise the text as it stands, whether typed or copied
// from a row.
std::string KV_SaveDemo::get_name() const { return edit_ ? edit_->get_text() : std::string(); }

void KV_SaveDemo::set_name(const std::string& name) {
    if (edit_) edit_->set_text(name);
}

void KV_SaveDemo::on_accept() {
    accepted_ = true;
    quit();
}

void KV_SaveDemo::on_cancel() {
    accepted_ = false;
    quit();
}

void KV_SaveDemo::on_demo_selected(int row) {
    // A row outside the list, such as -1 for no row, changes nothing.
    if (row < 0 || row >= demos_->get_count()) return;
    scroll_to_current(demos_);
    // Choosing a row replaces whatever name was typed, so saving under that name overwrites that
    // demo's name.
    edit_->set_text(demos_->get_text(row));
}

void KV_SaveDemo::on_name_key_down(const CL_InputEvent& key) {
    // Return needs no case here: it arrives through sig_return_pressed, connected in the
    // constructor.
    if (key.id == CL_KEY_ESCAPE) on_cancel();
}

void KV_SaveDemo::on_list_key_down(const CL_InputEvent& key) {
    switch (key.id) {
        // Enter accepts with the name the input box holds, which is the last chosen row's text
        // only if nothing was typed since.
        case CL_KEY_ENTER: on_accept(); break;
        case CL_KEY_ESCAPE: on_cancel(); break;
        // The arrow keys move the highlight by one row, which in turn copies that row's name into
        // the box.
        case CL_KEY_UP: kv_step_row(demos_, -1); break;
        case CL_KEY_DOWN: kv_step_row(demos_, +1); break;
        default: break;
    }
}
