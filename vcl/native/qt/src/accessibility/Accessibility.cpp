#include "accessibility/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <map>
#include <vector>

#include "vcl/native/FailureGuard.h"
#include "vcl/native/host/GraphicItem.h"
#include "widgets/ClientSurface.h"
#include "widgets/EditWidget.h"
#include "widgets/FormWindow.h"
#include "widgets/PanelWidget.h"
#include "widgets/QtConvert.h"

namespace vcl::native {

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// Buttons are pressed; what is on or off is toggled too, the action its role usually has.
QStringList ClickActions(bool toggle) {
  return toggle ? QStringList{QAccessibleActionInterface::pressAction(),
                              QAccessibleActionInterface::toggleAction()}
                : QStringList{QAccessibleActionInterface::pressAction()};
}

// Qt's bridge has no toggle-button role: what is on or off is a check box, whose checked state
// screen readers speak.
QAccessible::Role ClickableRole(bool toggle) {
  return toggle ? QAccessible::CheckBox : QAccessible::Button;
}

// One item drawn by the client surface. It has no QObject of its own; the surface's interface
// creates, registers and deletes it, and it stays valid only while its item is on the surface.
class GraphicAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  GraphicAccessible(ClientSurface* surface, GraphicItem* item)
      : surface_(surface),
        item_(item),
        name_(ToQString(item->Describe().Name)),
        checked_(item->Describe().Checked) {}

  [[nodiscard]] bool isValid() const override {
    return !surface_.isNull() &&
           std::ranges::find(surface_->Graphics(), item_) != surface_->Graphics().end();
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
    const AccessibleDescription described = item_->Describe();
    switch (kind) {
      case QAccessible::Name:
        return ToQString(described.Name);
      case QAccessible::Description:
        return ToQString(described.Description);
      case QAccessible::Value:
        return ToQString(described.Value);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

  [[nodiscard]] QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    const QRect local = ToQRect(item_->Bounds());
    return {surface_->mapToGlobal(local.topLeft()), local.size()};
  }
  [[nodiscard]] QAccessible::Role role() const override {
    return Clickable() ? ClickableRole(Toggle()) : QAccessible::StaticText;
  }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isValid() || !surface_->isVisible();
    if (Toggle()) {
      state.checkable = true;
      state.checked = item_->Describe().Checked;
    }
    return state;
  }
  // A caption names the control it labels.
  [[nodiscard]] Relations relations(QAccessible::Relation match) const override {
    if (!isValid() || !match.testFlag(QAccessible::Labelled)) {
      return {};
    }
    const NativeControl* labelled = item_->Describe().LabelFor;
    QAccessibleInterface* control =
        labelled != nullptr ? QAccessible::queryAccessibleInterface(
                                  const_cast<QWidget*>(dynamic_cast<const QWidget*>(labelled)))
                            : nullptr;
    return control != nullptr ? Relations{{control, QAccessible::Labelled}} : Relations{};
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface && Clickable()
               ? static_cast<QAccessibleActionInterface*>(this)
               : nullptr;
  }

  [[nodiscard]] QStringList actionNames() const override {
    return Clickable() ? ClickActions(Toggle()) : QStringList{};
  }
  void doAction(const QString& action) override {
    if (Clickable() && actionNames().contains(action)) {
      Deliver([this] { item_->ClickHandler().Clicked(); });
    }
  }
  [[nodiscard]] QStringList keyBindingsForAction(const QString& /*action*/) const override {
    return {};
  }

  // Tells assistive technology what changed since it was last told.
  void Changed() {
    const AccessibleDescription described = item_->Describe();
    if (const QString name = ToQString(described.Name); name != name_) {
      name_ = name;
      QAccessibleEvent named(this, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&named);
    }
    const bool checked = described.Checked;
    if (Toggle() && checked != checked_) {
      QAccessible::State changed;
      changed.checked = true;
      QAccessibleStateChangeEvent event(this, changed);
      QAccessible::updateAccessibility(&event);
    }
    checked_ = checked;
  }

 private:
  [[nodiscard]] bool Clickable() const { return isValid() && item_->ClickHandler().Clickable(); }
  [[nodiscard]] bool Toggle() const { return isValid() && item_->Describe().Toggle; }

  QPointer<ClientSurface> surface_;
  GraphicItem* item_;
  QString name_;
  bool checked_;
};

// The client surface: its child widgets as usual, then the items it draws.
class ClientSurfaceAccessible : public QAccessibleWidget {
 public:
  // Once assistive technology has asked about the surface, it is told of its items' changes.
  // The observer finds the surface's interface afresh each time: the interface goes with the
  // surface, when the observer has gone already.
  explicit ClientSurfaceAccessible(ClientSurface* surface)
      : QAccessibleWidget(surface, QAccessible::Client) {
    surface->SetItemObserver([surface](const GraphicItem& item) {
      auto* asked =
          dynamic_cast<ClientSurfaceAccessible*>(QAccessible::queryAccessibleInterface(surface));
      if (GraphicAccessible* iface = asked != nullptr ? asked->Existing(&item) : nullptr) {
        iface->Changed();
      }
    });
  }
  ClientSurfaceAccessible(const ClientSurfaceAccessible&) = delete;
  ClientSurfaceAccessible& operator=(const ClientSurfaceAccessible&) = delete;
  ClientSurfaceAccessible(ClientSurfaceAccessible&&) = delete;
  ClientSurfaceAccessible& operator=(ClientSurfaceAccessible&&) = delete;
  ~ClientSurfaceAccessible() override {
    for (const auto& [item, id] : items_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  [[nodiscard]] int childCount() const override {
    return QAccessibleWidget::childCount() + static_cast<int>(Surface()->Graphics().size());
  }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) {
      return QAccessibleWidget::child(index);
    }
    const auto& items = Surface()->Graphics();
    const auto at = static_cast<std::size_t>(index - widgets);
    return at < items.size() ? InterfaceFor(items[at]) : nullptr;
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    const auto& items = Surface()->Graphics();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (const auto found = items_.find(items[i]);
          found != items_.end() && QAccessible::accessibleInterface(found->second) == child) {
        return QAccessibleWidget::childCount() + static_cast<int>(i);
      }
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto& items = Surface()->Graphics();
    // The last created is on top, as for clicks.
    const auto hit = std::find_if(items.rbegin(), items.rend(), [local](const GraphicItem* item) {
      return item->Bounds().Contains(local.x(), local.y());
    });
    return hit != items.rend() ? InterfaceFor(*hit) : QAccessibleWidget::childAt(x, y);
  }

  // The interface of an item, if one was made for it.
  [[nodiscard]] GraphicAccessible* Existing(const GraphicItem* item) const {
    const auto found = items_.find(item);
    return found != items_.end()
               ? static_cast<GraphicAccessible*>(QAccessible::accessibleInterface(found->second))
               : nullptr;
  }

  // The items that name `control` as the control they label.
  [[nodiscard]] Relations LabelsOf(const NativeControl* control) const {
    Relations labels;
    for (GraphicItem* item : Surface()->Graphics()) {
      if (item->Describe().LabelFor == control) {
        labels.append({InterfaceFor(item), QAccessible::Label});
      }
    }
    return labels;
  }

 private:
  [[nodiscard]] ClientSurface* Surface() const { return static_cast<ClientSurface*>(widget()); }

  QAccessibleInterface* InterfaceFor(GraphicItem* item) const {
    if (const auto found = items_.find(item); found != items_.end()) {
      return QAccessible::accessibleInterface(found->second);
    }
    auto* made = new GraphicAccessible(Surface(), item);  // owned by Qt's registry until deleted
    items_.emplace(item, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  mutable std::map<const GraphicItem*, QAccessible::Id> items_;
};

// A panel with a click handler is a button that assistive technology can press, or a check box
// when it shows something on or off.
class PanelAccessible : public QAccessibleWidget {
 public:
  explicit PanelAccessible(PanelWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

  // Asked each time: the interface may be made before the layout binds the click handler.
  [[nodiscard]] QAccessible::Role role() const override {
    return Panel().Target().Clickable() ? ClickableRole(Panel().Toggle()) : QAccessible::Pane;
  }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Panel().Toggle()) {
      state.checkable = true;
      state.checked = Panel().Checked();
    }
    return state;
  }

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return Panel().Caption();
    }
    return QAccessibleWidget::text(kind);
  }
  [[nodiscard]] QStringList actionNames() const override {
    return Panel().Target().Clickable() ? ClickActions(Panel().Toggle()) : QStringList{};
  }
  void doAction(const QString& action) override {
    if (Panel().Target().Clickable() && actionNames().contains(action)) {
      Deliver([this] { Panel().Target().Clicked(); });
    }
  }

 private:
  [[nodiscard]] PanelWidget& Panel() const { return *static_cast<PanelWidget*>(widget()); }
};

// A text box. Read-only, it is text that can be read, selected and copied, with no editable
// state and no way to write it; Qt's own line edit interface would let assistive technology
// replace the text of a read-only box.
class EditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit EditAccessible(EditWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Edit().isReadOnly();
    state.editable = !Edit().isReadOnly();
    state.selectableText = true;
    return state;
  }
  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Edit().text() : QAccessibleWidget::text(kind);
  }
  [[nodiscard]] Relations relations(QAccessible::Relation match) const override {
    Relations found = QAccessibleWidget::relations(match);
    if (match.testFlag(QAccessible::Label)) {
      auto* surface = QAccessible::queryAccessibleInterface(Edit().parentWidget());
      if (const auto* labels = dynamic_cast<ClientSurfaceAccessible*>(surface)) {
        found += labels->LabelsOf(&static_cast<const NativeControl&>(Edit()));
      }
    }
    return found;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTextInterface: reading, selecting and the caret, never writing.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Edit().hasSelectedText()) {
      *startOffset = Edit().selectionStart();
      *endOffset = Edit().selectionEnd();
    }
  }
  [[nodiscard]] int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) {
      Edit().deselect();
    }
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) {
      Edit().setSelection(startOffset, endOffset - startOffset);
    }
  }
  [[nodiscard]] int cursorPosition() const override { return Edit().cursorPosition(); }
  void setCursorPosition(int position) override { Edit().setCursorPosition(position); }
  [[nodiscard]] QString text(int startOffset, int endOffset) const override {
    return Edit().text().mid(startOffset, endOffset - startOffset);
  }
  [[nodiscard]] int characterCount() const override {
    return static_cast<int>(Edit().text().size());
  }
  [[nodiscard]] QRect characterRect(int offset) const override {
    const QString shown = Edit().text();
    const int left = Edit().fontMetrics().horizontalAdvance(shown.left(offset));
    const int width = Edit().fontMetrics().horizontalAdvance(shown.mid(offset, 1));
    const int height = Edit().fontMetrics().height();
    const QPoint origin(Edit().textMargins().left() + left, (Edit().height() - height) / 2);
    return {Edit().mapToGlobal(origin), QSize(width, height)};
  }
  [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
    return Edit().cursorPositionAt(Edit().mapFromGlobal(point));
  }
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  // The whole text is one run without attributes: screen readers split a line into the runs
  // they are given, and an empty run would cut its last character off.
  [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                   int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  [[nodiscard]] EditWidget& Edit() const { return *static_cast<EditWidget*>(widget()); }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
  if (auto* surface = dynamic_cast<ClientSurface*>(object)) {
    return new ClientSurfaceAccessible(surface);
  }
  if (auto* panel = dynamic_cast<PanelWidget*>(object)) {
    return new PanelAccessible(panel);
  }
  if (auto* edit = dynamic_cast<EditWidget*>(object)) {
    return new EditAccessible(edit);
  }
  if (auto* window = dynamic_cast<FormWindow*>(object)) {
    return new QAccessibleWidget(window, QAccessible::Window);  // a frame with a title
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace vcl::native
