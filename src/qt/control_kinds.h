// How each kind of control is shown: the widget that draws it, how the widget follows its
// model, the keys it takes and what a screen reader calls it. A new kind of control is
// described in control_kinds.cpp and nowhere else in the front end.
#pragma once

#include <QPalette>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

#include "ui/controls.h"

class QWidget;

namespace corvella::qtui {

// What a kind's widget asks of the view of its screen.
class ControlHost {
public:
    virtual double zoom() const = 0;
    // Runs the game's handler of a user event.
    virtual void dispatch(const std::function<void()>& handler) = 0;
    // Brings every view up to date after a widget changed its model without a handler.
    virtual void syncViews() = 0;
    // True while the views are brought up to date (a widget's signal is then the sync's).
    virtual bool syncing() const = 0;
    // The widget that draws a control, or nullptr; and the control a widget draws.
    virtual QWidget* widgetOf(const ui::Control* c) const = 0;
    virtual ui::Control* controlOf(const QWidget* w) const = 0;
    // A card of the human's row that he may not play now, drawn dimmed.
    virtual bool dimmedInRow(const ui::Control* c) const = 0;
    // A card of the human's row that he may not play now, dimmed or not.
    virtual bool unplayableInRow(const ui::Control* c) const = 0;
    // Whether the row has a card he may play: his turn.
    virtual bool rowInPlay() const = 0;
    // The card back the player chose (Settings::back).
    virtual int cardBack() const = 0;

protected:
    ~ControlHost() = default;
};

// What the arrow keys do on a focused control once its kind's own keys are passed by.
enum class Arrows {
    Ignored,
    // To the nearest control of the same panel in the arrow's direction.
    ToNeighbour,
    // The same; at the edge the arrow stays where it is rather than reach the widget.
    ToNeighbourOrStay,
};

class KindView {
public:
    virtual ~KindView() = default;
    // The widget of a new control, its user events wired to the model's handlers.
    virtual QWidget* create(ui::Control& c, QWidget* parent, ControlHost& host) const = 0;
    // What this kind shows beyond what every control has (place, font, colours,
    // enabling, visibility, name: the view gives those).
    virtual void sync(ui::Control& c, QWidget* w, ControlHost& host) const = 0;
    // A key without modifiers on the focused widget; true when it was used.
    virtual bool key(ui::Control& c, QWidget* w, int key, ControlHost& host) const;
    virtual Arrows arrows() const { return Arrows::Ignored; }
    // Whether the keyboard may stop on it, as far as its kind goes (the view adds that it
    // is shown and enabled).
    virtual bool takesFocus(const ui::Control& c, const QWidget* w) const;
    // A stop only to be read (a grid, a chart): Tab reaches it, but the focus the view
    // gives back by itself goes to a control that acts, where there is one.
    virtual bool readingStop() const { return false; }
    // The widget's place in its parent at `zoom`.
    virtual QRect place(const ui::Control& c, double zoom) const;
    // The palette role its back colour sets.
    virtual QPalette::ColorRole backRole() const { return QPalette::Window; }

    // ---- For a screen reader
    // The words it is called by when the game gives no name (its caption, a chart's title).
    virtual const std::string& ownName(const ui::Control& c) const { return c.caption; }
    // The name left when neither it nor the frame around it has words.
    virtual QString unnamed() const { return {}; }
    // Told the name it was given (a spin names its arrows after it).
    virtual void named(QWidget*, const QString&) const {}
    // Gives it the game's description.
    virtual void describe(QWidget* w, const QString& description) const;
    // Whether its widget says its own description (a grid's cells, a chart's figures)
    // rather than the game's.
    virtual bool describesItself() const { return false; }
};

const KindView& KindViewOf(ui::Control::Kind kind);
inline const KindView& KindViewOf(const ui::Control& c) { return KindViewOf(c.kind); }

// A caption as read aloud: access-key marks dropped ("&&" is a plain "&"), one line.
QString Spoken(const std::string& caption);

}  // namespace corvella::qtui
