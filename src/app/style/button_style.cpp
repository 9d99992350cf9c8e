/*
 * Draws and animates every button. The QxButtonLook functions hold the pure rules: a layout
 * element's attributes become a type, size and font; a fade step moves brightness; text is
 * centred; and a bitmap state picks one of four images. CL_Button_QX attaches to one CL_Button,
 * owns its font, four surfaces and a 10 ms fade timer, and reacts to the button's signals.
 * read_options applies those rules, and on_paint draws by type. The file-level g_lit_by_pointer is
 * shared by all instances, so lighting one button fades the one lit before it.
 */
#include "app/style/button_style.h"

#include <ClanLib/Core/System/error.h>
#include <ClanLib/Core/System/timer.h>
#include <ClanLib/Core/XML/dom_element.h>
#include <ClanLib/Display/font.h>
#include <ClanLib/Display/surface.h>
#include <ClanLib/GUI/button.h>
#include <ClanLib/GUI/gui_manager.h>

#include "app/style/palette.h"
#include "app/style/style_manager.h"

namespace QxButtonLook {

namespace {
// Any size other than Big gets the normal font.
FontChoice font_for_size(int size) { return size == Big ? BigFont : NormalFont; }
}  // namespace

Result apply_options(const Options& options, int type, int size, bool has_up_image) {
    // Starts from the button's current type and size with its font kept; each later step can only
    // overwrite this.
    Result r{type, size, KeepFont};
    if (options.has_font) r.font = AttributeFont;
    // Any type other than "bitmap", an absent one included, makes a text button again.
    r.type = options.type == "bitmap" ? Bitmap : Text;
    // Likewise an absent or unknown size resets the button to Normal.
    const int wanted = options.size == "big" ? Big : Normal;
    if (wanted != r.size && r.type == Text) r.font = font_for_size(wanted);
    r.size = wanted;
    // A button defined only by images is a bitmap button.
    if (!options.has_text && has_up_image) r.type = Bitmap;
    // The attribute's font wins over the size.
    if (options.has_font)
        r.font = AttributeFont;
    else if (r.type == Text)
        r.font = font_for_size(r.size);
    return r;
}

// Fading in adds 2 per tick up to 255, fading out takes 2 down to 200. From 200, tick 28 reaches
// 256 and clamps to 255, so a full fade in takes 28 ticks, about 280 ms.
int fade_step(int brightness, bool fading_in, bool& running) {
    if (fading_in) {
        brightness += 2;
        if (brightness >= 256) {
            brightness = 255;
            running = false;
        }
    } else {
        brightness -= 2;
        if (brightness < 200) {
            brightness = 200;
            running = false;
        }
    }
    return brightness;
}

// Integer halves round down: a 100 by 30 button with 40 wide, 14 high text gives (30, 8); drawn
// down it is (31, 10).
CL_Point text_offset(int width, int height, int text_width, int font_height, bool drawn_down) {
    CL_Point p((width - text_width) / 2, (height - font_height) / 2);
    if (drawn_down) {
        p.x += 1;
        p.y += 2;
    }
    return p;
}

// Pressed beats highlighted, and highlighted beats enabled, so a disabled button under the pointer
// asks for its highlighted image. A pressed button with no down image falls back to the up image,
// and with no up image nothing is drawn.
Image choose_image(bool pressed, bool highlighted, bool enabled, const bool held[4]) {
    Image wanted = pressed ? Down : highlighted ? Highlighted : enabled ? Up : Disabled;
    if (held[wanted]) return wanted;
    return held[Up] ? Up : NoImage;
}

}  // namespace QxButtonLook

using namespace QxButtonLook;

namespace {
// There is one pointer, so one button at most is lit by it.
CL_Button_QX* g_lit_by_pointer = nullptr;
}  // namespace

CL_Button_QX::CL_Button_QX(CL_Button* button_, CL_StyleManager_QX* manager)
    : CL_ComponentStyle(button_), button(button_), style_manager(manager), resources(manager->get_resources()) {
    // The timer stays disabled until the pointer enters.
    fade_timer = new CL_Timer(10);
    // The normal font is loaded before any options are read; read_options may replace it.
    font = new CL_Font("Button/font", resources);
    slots.connect(button->sig_mouse_enter(), this, &CL_Button_QX::on_mouse_enter);
    slots.connect(button->sig_mouse_leave(), this, &CL_Button_QX::on_mouse_leave);
    slots.connect(button->sig_get_preferred_size(), this, &CL_Button_QX::on_get_preferred_size);
    slots.connect(button->sig_paint(), this, &CL_Button_QX::on_paint);
    slots.connect(button->sig_pressed(), this, &CL_Button_QX::on_pressed);
    slots.connect(button->sig_released(), this, &CL_Button_QX::on_released);
    // A press from the keyboard ends in a click and never in a release: the click
    // ends it too, so a bitmap button is not left drawn down.
    slots.connect(button->sig_clicked(), this, &CL_Button_QX::on_released);
    slots.connect(button->sig_set_options(), this, &CL_Button_QX::read_options);
    slots.connect(fade_timer->sig_timer(), this, &CL_Button_QX::on_fade_timer);
    // The pointer's light gives way to the keyboard's focus (on_mouse_enter says how).
    slots.connect(button->sig_got_focus(), this, &CL_Button_QX::on_got_focus);
    slots.connect(button->sig_lost_focus(), this, &CL_Button_QX::on_lost_focus);
    fade_timer->disable();
    // 200 is the resting grey that fades return to.
    brightness = 200;
    refresh();
}

CL_Button_QX::~CL_Button_QX() {
    // Clears the shared pointer, so a later enter or focus change never fades a deleted button.
    if (g_lit_by_pointer == this) g_lit_by_pointer = nullptr;
    delete font;
    // Deleting a null surface does nothing, so slots never filled are fine.
    for (CL_Surface*& s : surfaces) delete s;
    delete fade_timer;
}

void CL_Button_QX::refresh() {
    button->find_preferred_size();
    button->update();
}

void CL_Button_QX::replace_font(const std::string& id) {
    // The new font is built before the old one is deleted: if loading throws, the button keeps its
    // old font.
    CL_Font* fresh = new CL_Font(id, resources);
    delete font;
    font = fresh;
}

void CL_Button_QX::replace_surface(CL_Surface*& held, CL_Surface* given) {
    // A null argument keeps the image already held, so callers can replace only some states.
    if (!given) return;
    delete held;
    held = given;
}

void CL_Button_QX::set_type(int type) {
    button_type = type;
    refresh();
}

void CL_Button_QX::set_surfaces(CL_Surface* up, CL_Surface* down, CL_Surface* lit, CL_Surface* disabled) {
    replace_surface(surfaces[Up], up);
    replace_surface(surfaces[Down], down);
    replace_surface(surfaces[Highlighted], lit);
    replace_surface(surfaces[Disabled], disabled);
    // Only a bitmap button takes its preferred size from the surfaces, so only it needs resizing.
    if (button_type == Bitmap) refresh();
}

void CL_Button_QX::read_options(const CL_DomElement& element) {
    const struct { const char* attribute; Image image; } images[] = {
        {"surface_up", Up}, {"surface_down", Down}, {"surface_disabled", Disabled}, {"surface_highlighted", Highlighted}};
    // Surfaces are read first, so the up-image test below sees images named by this element as
    // well as earlier ones.
    for (const auto& i : images)
        if (element.has_attribute(i.attribute))
            replace_surface(surfaces[i.image], new CL_Surface(element.get_attribute(i.attribute), resources));

    Options options;
    options.has_font = element.has_attribute("font");
    options.has_text = element.has_attribute("text");
    options.type = element.get_attribute("type", "");
    options.size = element.get_attribute("size", "");
    const Result r = apply_options(options, button_type, button_size, surfaces[Up] != nullptr);
    button_type = r.type;
    button_size = r.size;
    switch (r.font) {
    case AttributeFont: replace_font(element.get_attribute("font")); break;
    case NormalFont: replace_font("Button/font"); break;
    case BigFont: replace_font("Button/font_big"); break;
    case KeepFont: break;
    }
    refresh();
}

// set_type takes any int, so a type other than Text or Bitmap reaches this and throws CL_Error.
void CL_Button_QX::on_paint() {
    switch (button_type) {
    case Text: paint_text(); break;
    case Bitmap: paint_bitmap(); break;
    default: throw CL_Error("CL_Button_QX::on_paint, Unknown button type " + std::to_string(button_type));
    }
}

void CL_Button_QX::paint_text() {
    const std::string& text = button->get_text();
    const bool down = button->is_drawn_down();
    const CL_Point at = text_offset(button->get_width(), button->get_height(), font->get_width(text),
                                    font->get_height(), down);
    CL_Color color(brightness, brightness, brightness, 255);
    // A pressed or focused button uses the active colour, and the grey fade shows only otherwise.
    if (down || button->has_focus()) color = QxPalette::text_active;
    // Fonts of one resource share their colour: put it back for the next user.
    const CL_Color kept = font->get_color();
    font->set_color(color);
    font->draw(button->get_screen_x() + at.x, button->get_screen_y() + at.y, text);
    font->set_color(kept);
}

void CL_Button_QX::paint_bitmap() {
    // Indexed by Image: 0 up, 1 down, 2 highlighted, 3 disabled.
    const bool held[4] = {surfaces[0] != nullptr, surfaces[1] != nullptr, surfaces[2] != nullptr, surfaces[3] != nullptr};
    const Image image = choose_image(pressed, highlighted, button->is_enabled(true), held);
    if (image != NoImage) surfaces[image]->draw(button->get_screen_x(), button->get_screen_y());
}

void CL_Button_QX::on_get_preferred_size(CL_Size& size) {
    if (button_type == Bitmap) {
        // A bitmap button without an up image leaves the size as it was passed in.
        if (surfaces[Up]) size = CL_Size(surfaces[Up]->get_width(), surfaces[Up]->get_height());
        return;
    }
    const std::string& text = button->get_text();
    // Text gets 2 pixels on every side: 60 by 14 text asks for 64 by 18.
    size = CL_Size(font->get_width(text) + 4, font->get_height(text) + 4);
}

// The pointer and the keyboard light one button between them. A button the
// pointer lights takes the focus from another button (Enter then presses the
// button that is lit); its light goes out when the focus leaves it or another
// button takes the focus.
void CL_Button_QX::on_mouse_enter() {
    // The shared pointer moves here, fading the button it left.
    if (g_lit_by_pointer && g_lit_by_pointer != this) g_lit_by_pointer->fade_out();
    g_lit_by_pointer = this;
    fade_timer->enable();
    highlighted = true;
    fading_in = true;
    CL_GUIManager* gui = button->get_gui_manager();
    CL_Component* focused = gui ? gui->get_focus() : nullptr;
    // Only a button the keys walk to: a window's close button has no place among them.
    const bool walked = button->is_focusable() && button->get_tab_id() >= 0 && button->is_enabled(true);
    // The focus moves only from another button. Focus in an input box or list, or no focus at all
    // (a null cast), stays where it is.
    if (walked && focused != button && dynamic_cast<CL_Button*>(focused)) button->set_focus();
}

void CL_Button_QX::on_mouse_leave() { fade_out(); }

void CL_Button_QX::on_got_focus() {
    // Taking the focus puts out another button's pointer light; this button's own light stays.
    if (g_lit_by_pointer && g_lit_by_pointer != this) g_lit_by_pointer->fade_out();
}

void CL_Button_QX::on_lost_focus() {
    // Only a lit button starts a fade, so losing the focus does not restart the timer on a resting
    // button.
    if (highlighted) fade_out();
}

// The fade starts from the current brightness, so leaving halfway through a fade in turns back
// from there.
void CL_Button_QX::fade_out() {
    if (g_lit_by_pointer == this) g_lit_by_pointer = nullptr;
    fade_timer->enable();
    highlighted = false;
    fading_in = false;
}

void CL_Button_QX::end_pointer_light() {
    if (g_lit_by_pointer == this) g_lit_by_pointer = nullptr;
    fade_timer->disable();
    highlighted = false;
    fading_in = false;
    // Unlike fade_out, this jumps straight to 200 with the timer stopped, so no tick runs after
    // input ends.
    brightness = 200;
    button->update();
}

// Walks the whole tree depth first; buttons drawn by another style are passed over but their
// children are still visited.
void CL_Button_QX::end_pointer_lights(CL_Component* root) {
    if (!root) return;
    if (auto* b = dynamic_cast<CL_Button*>(root))
        if (auto* style = dynamic_cast<CL_Button_QX*>(b->get_style())) style->end_pointer_light();
    for (CL_Component* child : root->get_children()) end_pointer_lights(child);
}

void CL_Button_QX::on_fade_timer() {
    bool running = true;
    brightness = fade_step(brightness, fading_in, running);
    // The timer stops at either end of the fade, and the last step is still repainted.
    if (!running) fade_timer->disable();
    button->update();
}

// pressed is read only by paint_bitmap; text buttons use is_drawn_down instead.
void CL_Button_QX::on_pressed() { pressed = true; }

void CL_Button_QX::on_released() { pressed = false; }
