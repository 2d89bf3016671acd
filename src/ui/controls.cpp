#include "ui/controls.h"

#include <algorithm>
#include <stdexcept>

namespace corvella::ui {

// The form's list must exist already, which holds for controls that are members of a class derived
// from Form. The list keeps a bare pointer and nothing takes it out again, so a control must live
// as long as its form.
Control::Control(Form& f, Control* p, std::string n, Kind k)
    : form(f), parent(p), name(std::move(n)), kind(k) {
    f.controls.push_back(this);
    // Each new control is stacked in front of the earlier ones; the first gets 1.
    z = f.nextZ();
}

void OptionButton::choose() {
    // The group is whatever option buttons share the parent, a null parent included. The kind is
    // tested before the cast, and onClick is not called.
    for (Control* c : form.controls)
        if (c->kind == Kind::OptionButton && c->parent == parent) static_cast<OptionButton*>(c)->value = c == this;
}

void Grid::resize(int rows, int cols) {
    // The texts are all dropped, but the resize calls below keep the entries that exist: going
    // from 10 to 12 columns leaves ten widths alone and gives the two new ones 60.
    cells.assign(size_t(rows), std::vector<std::string>(size_t(cols)));
    colWidth.resize(size_t(cols), 60);
    colAlign.resize(size_t(cols), Align::Left);
    fixedAlign.resize(size_t(cols), Align::Center);
    rowHeights.resize(size_t(rows), 0);
}

void Grid::insertRow(int at, const std::string& fill) {
    if (at < 0 || at > rows()) throw std::out_of_range("grid row " + std::to_string(at));
    cells.insert(cells.begin() + at, std::vector<std::string>(size_t(cols()), fill));
    // The heights may be fewer than the rows, and the cells have already grown by one. Padding to
    // the old row count makes begin() + at valid: with 5 rows and no heights, inserting at 5 pads
    // to 5 first.
    if (rowHeights.size() < cells.size() - 1) rowHeights.resize(cells.size() - 1, 0);
    rowHeights.insert(rowHeights.begin() + at, 0);
}

void WriteNumber(std::string& text, long number, std::string_view prefix) {
    const unsigned long magnitude =
        number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    size_t n = number < 0 ? 2 : 1;
    for (unsigned long v = magnitude; v >= 10; v /= 10) ++n;
    // Resized only when the length changes, and then within the room it keeps; the digits
    // are written in place from the right.
    if (text.size() != prefix.size() + n) text.resize(prefix.size() + n);
    prefix.copy(text.data(), prefix.size());
    char* d = text.data() + text.size();
    unsigned long v = magnitude;
    do {
        *--d = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (number < 0) *--d = '-';
}

void Grid::fill(int r0, int c0, int r1, int c1, const std::string& text) {
    // The far corner is cut to the grid: on 5 by 10 cells, fill(1, 1, 99, 99) writes rows 1 to 4
    // and columns 1 to 9.
    const int lastRow = std::min(r1, rows() - 1), lastCol = std::min(c1, cols() - 1);
    if (r0 < 0 || c0 < 0 || r0 > lastRow || c0 > lastCol) {
        // A start past the last row or column is an empty range, not an error.
        if (r0 >= 0 && c0 >= 0) return;
        // cell() checks its indexes, so a negative one throws std::out_of_range at the first cell
        // reached.
        for (int r = r0; r <= lastRow; ++r)  // a negative start: as checked cell by cell
            for (int c = c0; c <= lastCol; ++c) cell(r, c) = text;
        return;
    }
    // A table is cleared to "" or " " for every hand: a cell that holds it already is left
    // alone, and the others are cut to it in place.
    const size_t n = text.size();
    for (int r = r0; r <= lastRow; ++r) {
        // Unchecked access from here: it relies on the test above and on every row being as wide
        // as row 0, the one cols() measures.
        std::string* row = cells[size_t(r)].data();
        for (int c = c0; c <= lastCol; ++c) {
            std::string& cell = row[c];
            if (n == 0) {
                cell.clear();
            } else if (n == 1) {
                if (cell.size() != 1) cell.resize(1);
                cell[0] = text[0];
            } else {
                cell = text;
            }
        }
    }
}

MenuItem& MenuItem::add(std::string itemName, std::string itemCaption) {
    items.push_back(std::make_unique<MenuItem>());
    items.back()->name = std::move(itemName);
    items.back()->caption = std::move(itemCaption);
    return *items.back();
}

Form::Form(std::string n, std::string c) : name(std::move(n)), caption(std::move(c)) {}

// Items are held by pointer, so the returned reference stays good while the bar grows; Form::menu
// can therefore keep the address it found.
MenuItem& Form::addMenu(std::string itemName, std::string itemCaption) {
    menuBar.push_back(std::make_unique<MenuItem>());
    menuBar.back()->name = std::move(itemName);
    menuBar.back()->caption = std::move(itemCaption);
    return *menuBar.back();
}

// Depth first: an item, then what is under it, then its next neighbour. If a name occurs twice,
// the first in that order is found.
static MenuItem* findIn(const std::vector<std::unique_ptr<MenuItem>>& items, std::string_view n) {
    for (auto& m : items) {
        if (m->name == n) return m.get();
        if (auto* sub = findIn(m->items, n)) return sub;
    }
    return nullptr;
}

MenuItem* Form::findMenu(std::string_view itemName) { return findIn(menuBar, itemName); }

MenuItem& Form::menu(std::string_view itemName) {
    if (MenuItem* m = findMenu(itemName)) return *m;
    throw std::logic_error(name + " has no menu " + std::string(itemName));
}

Control* Form::find(const std::string& controlName) {
    // Elements of a control array are found by their full name, such as "imgBkg(0)".
    auto it = std::find_if(controls.begin(), controls.end(),
                           [&](Control* c) { return c->name == controlName; });
    return it == controls.end() ? nullptr : *it;
}

ControlsState CaptureControls(const Form& f) {
    ControlsState state;
    CaptureControls(f, state);
    return state;
}

void CaptureControls(const Form& f, ControlsState& state) {
    // Resized rather than cleared, so strings keep their memory. Fields that a control's kind does
    // not use are not reset, so a state should be reused for the same form only.
    state.controls.resize(f.controls.size());
    size_t grids = 0;
    for (size_t i = 0; i < f.controls.size(); ++i) {
        const Control* c = f.controls[i];
        ControlState& s = state.controls[i];
        s.rect = c->rect;
        s.caption = c->caption;
        s.visible = c->visible;
        s.enabled = c->enabled;
        s.foreColor = c->foreColor;
        s.backColor = c->backColor;
        s.z = c->z;
        switch (c->kind) {
            case Control::Kind::Image: {
                const Image* image = static_cast<const Image*>(c);
                s.picture = image->picture;
                s.ringed = image->ringed;
                s.cornerMark = image->cornerMark;
                s.dimmed = image->dimmed;
                break;
            }
            case Control::Kind::Grid: {
                if (state.grids.size() <= grids) state.grids.resize(grids + 1);
                // Counts grids alone, so the second grid among the controls is grids[1] whatever
                // stands between them; RestoreControls counts the same way.
                GridState& g = state.grids[grids++];
                g.cells = static_cast<const Grid*>(c)->cells;
                g.rowHeights = static_cast<const Grid*>(c)->rowHeights;
                break;
            }
            case Control::Kind::CheckBox: s.value = static_cast<const CheckBox*>(c)->value; break;
            case Control::Kind::OptionButton: s.value = static_cast<const OptionButton*>(c)->value; break;
            default: break;
        }
    }
    // Cuts off grids left from an earlier, larger capture, which would otherwise spoil a
    // comparison of two states.
    state.grids.resize(grids);
}

void RestoreControls(Form& f, const ControlsState& state) {
    // Tested before anything is written, so a state of another size leaves the form untouched.
    if (state.controls.size() != f.controls.size()) throw std::logic_error("the controls of " + f.name + " have changed");
    size_t grids = 0;
    for (size_t i = 0; i < state.controls.size(); ++i) {
        Control* c = f.controls[i];
        const ControlState& s = state.controls[i];
        c->rect = s.rect;
        c->caption = s.caption;
        c->visible = s.visible;
        c->enabled = s.enabled;
        c->foreColor = s.foreColor;
        c->backColor = s.backColor;
        // The form's stacking counter is not turned back, so a later bringToFront still goes above
        // every restored control.
        c->z = s.z;
        switch (c->kind) {
            case Control::Kind::Image: {
                Image* image = static_cast<Image*>(c);
                image->picture = s.picture;
                image->ringed = s.ringed;
                image->cornerMark = s.cornerMark;
                image->dimmed = s.dimmed;
                break;
            }
            case Control::Kind::Grid: {
                const GridState& g = state.grids.at(grids++);
                static_cast<Grid*>(c)->cells = g.cells;
                static_cast<Grid*>(c)->rowHeights = g.rowHeights;
                break;
            }
            // The state keeps both kinds of value as int: a check box's -1 comes back as -1, an
            // option button's 1 as true.
            case Control::Kind::CheckBox: static_cast<CheckBox*>(c)->value = int16_t(s.value); break;
            case Control::Kind::OptionButton: static_cast<OptionButton*>(c)->value = s.value != 0; break;
            default: break;
        }
    }
}

}  // namespace corvella::ui
