/*
 * Exposes panels, and the labels that a client surface draws, through Qt's accessibility
 * interfaces. InstallAccessibility registers a factory that Qt calls for an object's interface.
 * The surface's interface lists its child widgets first and its labels after them, and makes a
 * label's interface when it is first asked for. It also enters itself in AskedSurfaces, where
 * LabelCaptionChanged looks for it, so a caption change is announced only for a label that already
 * has an interface.
 */
#include "vcl/native/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <map>
#include <vector>

#include "vcl/TForm.h"
#include "vcl/TLabel.h"
#include "vcl/TPanel.h"
#include "vcl/native/ClientSurface.h"
#include "vcl/native/PanelWidget.h"
#include "vcl/native/QtConvert.h"

namespace vcl::native {

namespace {

// Name for assistive technology: the control's hint says what it is, the caption what it shows.
QString LabelName(const TLabel& label) {
  if (label.Hint().empty()) {
    return ToQString(label.Caption());
  }
  // A hint "Score" with the caption "0" reads as "Score: 0".
  return ToQString(label.Hint()) + QStringLiteral(": ") + ToQString(label.Caption());
}

// One label drawn by the client surface. It has no QObject of its own; the surface's interface
// creates, registers and deletes it, and it stays valid only while its label is on the surface.
class LabelAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  LabelAccessible(ClientSurface* surface, TLabel* label) : surface_(surface), label_(label) {}

  [[nodiscard]] bool isValid() const override {
    // The QPointer becomes null by itself when the surface is destroyed.
    if (surface_.isNull()) {
      return false;
    }
    const auto& controls = surface_->Form().Controls();
    // The label may be gone by now, so its address is only compared with the form's current
    // controls. Other methods read through label_ only after this check has passed.
    return std::find(controls.begin(), controls.end(), label_) != controls.end();
  }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override {
    return surface_.isNull() ? nullptr : parent()->window();
  }
  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(surface_.data());
  }
  [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
    return -1;
  }
  [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
    return nullptr;
  }

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    if (!isValid()) {
      return {};
    }
    switch (kind) {
      case QAccessible::Name:
        return LabelName(*label_);
      case QAccessible::Description:
        return ToQString(label_->Hint());
      case QAccessible::Value:
        return ToQString(label_->Caption());
      default:
        return {};
    }
  }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

  [[nodiscard]] QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    const QRect local = ToQRect(label_->BoundsRect());
    // Label bounds are relative to the surface, while Qt expects screen coordinates here.
    return {surface_->mapToGlobal(local.topLeft()), local.size()};
  }
  [[nodiscard]] QAccessible::Role role() const override {
    return Clickable() ? QAccessible::Button : QAccessible::StaticText;
  }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isValid() || !surface_->isVisible();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The result is a void pointer, so the cast has to come first: with two base classes, the
    // action part does not lie at the same address as the object itself.
    return type == QAccessible::ActionInterface && Clickable()
               ? static_cast<QAccessibleActionInterface*>(this)
               : nullptr;
  }

  [[nodiscard]] QStringList actionNames() const override {
    return Clickable() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    // Checked again at the time of the action, since the label or its handler may have gone after
    // the action names were read.
    if (action == pressAction() && Clickable()) {
      label_->Click();
    }
  }
  [[nodiscard]] QStringList keyBindingsForAction(const QString& /*action*/) const override {
    return {};
  }

 private:
  // Role, action interface, action names and the action itself all depend on this one test, so
  // they agree about whether the label is a button.
  [[nodiscard]] bool Clickable() const { return isValid() && label_->OnClick() != nullptr; }

  QPointer<ClientSurface> surface_;
  TLabel* label_;
};

class ClientSurfaceAccessible;

// The surfaces that assistive technology has asked about; only their labels' changes are told.
std::map<const QWidget*, ClientSurfaceAccessible*>& AskedSurfaces() {
  static std::map<const QWidget*, ClientSurfaceAccessible*> asked;
  return asked;
}

// The client surface: its child widgets as usual, then the labels it draws.
class ClientSurfaceAccessible : public QAccessibleWidget {
 public:
  explicit ClientSurfaceAccessible(ClientSurface* surface)
      : QAccessibleWidget(surface, QAccessible::Client) {
    AskedSurfaces()[surface] = this;
  }
  ClientSurfaceAccessible(const ClientSurfaceAccessible&) = delete;
  ClientSurfaceAccessible& operator=(const ClientSurfaceAccessible&) = delete;
  ~ClientSurfaceAccessible() override {
    AskedSurfaces().erase(widget());
    // These interfaces have no QObject whose destruction would make Qt drop them, so they have to
    // be deleted by id here.
    for (const auto& [label, id] : labels_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  [[nodiscard]] int childCount() const override {
    return QAccessibleWidget::childCount() + static_cast<int>(Labels().size());
  }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    // With 2 child widgets and 3 labels, index 3 is the second label and index 5 gives null.
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) {
      return QAccessibleWidget::child(index);
    }
    const auto labels = Labels();
    const auto at = static_cast<std::size_t>(index - widgets);
    return at < labels.size() ? InterfaceFor(labels[at]) : nullptr;
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    const auto labels = Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // Only looks interfaces up and makes none: a label without an entry cannot be the child
      // asked about. The result follows the same numbering as child().
      if (const auto found = labels_.find(labels[i]);
          found != labels_.end() && QAccessible::accessibleInterface(found->second) == child) {
        return QAccessibleWidget::childCount() + static_cast<int>(i);
      }
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    // The point arrives in screen coordinates, while label bounds are relative to the surface.
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto labels = Labels();
    // The last created is on top, as for clicks.
    const auto hit = std::find_if(labels.rbegin(), labels.rend(), [local](const TLabel* label) {
      return ToQRect(label->BoundsRect()).contains(local);
    });
    return hit != labels.rend() ? InterfaceFor(*hit) : QAccessibleWidget::childAt(x, y);
  }

  // The interface of a label, if one was made for it.
  [[nodiscard]] QAccessibleInterface* Existing(const TLabel* label) const {
    const auto found = labels_.find(label);
    return found != labels_.end() ? QAccessible::accessibleInterface(found->second) : nullptr;
  }

 private:
  // Collected anew on each call, in the order of the form's controls, so added and removed labels
  // show at once. That order decides the labels' child indexes.
  [[nodiscard]] std::vector<TLabel*> Labels() const {
    std::vector<TLabel*> labels;
    for (TControl* control : Surface()->Form().Controls()) {
      if (auto* label = dynamic_cast<TLabel*>(control)) {
        labels.push_back(label);
      }
    }
    return labels;
  }
  // The constructor accepts nothing but a ClientSurface, which makes this cast valid.
  [[nodiscard]] ClientSurface* Surface() const { return static_cast<ClientSurface*>(widget()); }

  QAccessibleInterface* InterfaceFor(TLabel* label) const {
    // Returning the registered interface again keeps one per label, which indexOfChild relies on
    // when it compares pointers.
    if (const auto found = labels_.find(label); found != labels_.end()) {
      return QAccessible::accessibleInterface(found->second);
    }
    auto* made = new LabelAccessible(Surface(), label);  // owned by Qt's registry until deleted
    labels_.emplace(label, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  // Holds ids because Qt's registry owns the interfaces. Mutable, since the const child() and
  // childAt() may add an entry.
  mutable std::map<const TLabel*, QAccessible::Id> labels_;
};

// A panel with a click handler is a button that assistive technology can press.
class PanelAccessible : public QAccessibleWidget {
 public:
  PanelAccessible(PanelWidget* widget, TPanel& panel)
      : QAccessibleWidget(widget, QAccessible::Pane), panel_(panel) {}

  // Asked each time: the interface may be made before the layout binds the click handler.
  [[nodiscard]] QAccessible::Role role() const override {
    return panel_.OnClick() != nullptr ? QAccessible::Button : QAccessible::Pane;
  }

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      // Unlike a label's name, the hint here replaces the caption instead of preceding it.
      return ToQString(panel_.Hint().empty() ? panel_.Caption() : panel_.Hint());
    }
    return QAccessibleWidget::text(kind);
  }
  [[nodiscard]] QStringList actionNames() const override {
    return panel_.OnClick() != nullptr ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && panel_.OnClick() != nullptr) {
      panel_.Click();
    }
  }

 private:
  TPanel& panel_;
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
  if (auto* surface = dynamic_cast<ClientSurface*>(object)) {
    return new ClientSurfaceAccessible(surface);
  }
  if (auto* panel = dynamic_cast<PanelWidget*>(object)) {
    return new PanelAccessible(panel, panel->Panel());
  }
  // Null lets Qt go on to its other factories, so the remaining widgets keep their usual
  // interfaces.
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // A local static is initialised once, so repeated calls install the factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void LabelCaptionChanged(const TLabel& label) {
  if (label.Parent() == nullptr) {
    return;
  }
  // The surface is found by its widget address; with no entry, nobody has asked about it and there
  // is nothing to announce.
  const auto asked = AskedSurfaces().find(label.Parent()->ClientWidget());
  if (asked == AskedSurfaces().end()) {
    return;
  }
  if (QAccessibleInterface* iface = asked->second->Existing(&label)) {
    // The caption is part of the label's accessible name, with or without a hint, so the change is
    // announced as a change of name.
    QAccessibleEvent event(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace vcl::native
