/*
 * Presents the client surface, the items drawn on it and the panels to assistive technology
 * through Qt's accessibility interfaces. Qt asks the factory for an object's interface; the one
 * made for a surface then creates an interface for an item when that item is first asked for, and
 * remembers its id. Name changes travel the other way: the surface is looked up among those
 * already asked about, then the item among the interfaces already made, and an event goes out only
 * if both are found. Presses from assistive technology reach the same click targets as the mouse.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <algorithm>
#include <map>
#include <vector>

#include "ClientSurface.h"
#include "Guard.h"
#include "PanelWidget.h"
#include "QtConvert.h"
#include "vcl/native/GraphicItem.h"

namespace vcl::native {

namespace {

// One item drawn by the client surface. It has no QObject of its own; the surface's interface
// creates, registers and deletes it, and it stays valid only while its item is on the surface.
class GraphicAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  GraphicAccessible(ClientSurface* surface, GraphicItem* item) : surface_(surface), item_(item) {}

  [[nodiscard]] bool isValid() const override {
    // Only the item's address is compared, nothing is read through it, so the test also works for
    // an item that has left the surface. The surface must be checked first, because the list
    // belongs to it.
    return !surface_.isNull() &&
           std::ranges::find(surface_->Graphics(), item_) != surface_->Graphics().end();
  }
  [[nodiscard]] QObject* object() const override { return nullptr; }
  [[nodiscard]] QWindow* window() const override {
    // With the surface gone there is no parent interface to ask, so the null test has to precede
    // the call.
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
    // Described afresh on each request, so no copy of the name or value has to be kept up to date
    // here.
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
    // Bounds are relative to the surface while Qt expects screen coordinates: with the surface's
    // corner at (100, 50), an item at (10, 20) is reported at (110, 70), its size unchanged.
    return {surface_->mapToGlobal(local.topLeft()), local.size()};
  }
  [[nodiscard]] QAccessible::Role role() const override {
    // Decided at each query, so an item that gains or loses its click handler changes role without
    // a new interface.
    return Clickable() ? QAccessible::Button : QAccessible::StaticText;
  }
  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isValid() || !surface_->isVisible();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the action interface is a second base class, whose address within the
    // object differs from that of the first, and a void pointer cannot adjust for it later.
    return type == QAccessible::ActionInterface && Clickable()
               ? static_cast<QAccessibleActionInterface*>(this)
               : nullptr;
  }

  [[nodiscard]] QStringList actionNames() const override {
    return Clickable() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    // Clickability is tested again here, since the handler or the item may have gone after the
    // action names were read.
    if (action == pressAction() && Clickable()) {
      Deliver([this] { item_->ClickHandler().Clicked(); });
    }
  }
  [[nodiscard]] QStringList keyBindingsForAction(const QString& /*action*/) const override {
    return {};
  }

 private:
  // The validity test must stay on the left: it keeps item_ from being dereferenced once the item
  // is off the surface.
  [[nodiscard]] bool Clickable() const { return isValid() && item_->ClickHandler().Clickable(); }

  QPointer<ClientSurface> surface_;
  GraphicItem* item_;
};

class ClientSurfaceAccessible;

// The surfaces that assistive technology has asked about; only their items' changes are told.
std::map<const QWidget*, ClientSurfaceAccessible*>& AskedSurfaces() {
  static std::map<const QWidget*, ClientSurfaceAccessible*> asked;
  return asked;
}

// The client surface: its child widgets as usual, then the items it draws.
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
    // Qt's registry owns the item interfaces, so clearing the map alone would leave them
    // registered; each is deleted by its id.
    for (const auto& [item, id] : items_) {
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  [[nodiscard]] int childCount() const override {
    // Must agree with child() and indexOfChild(): child widgets take the first numbers and items
    // follow in drawing order.
    return QAccessibleWidget::childCount() + static_cast<int>(Surface()->Graphics().size());
  }
  [[nodiscard]] QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) {
      return QAccessibleWidget::child(index);
    }
    const auto& items = Surface()->Graphics();
    // With three child widgets, index 4 becomes item 1. An index past the last item gives nullptr,
    // and one below the widget count never gets here, so the subtraction cannot go negative.
    const auto at = static_cast<std::size_t>(index - widgets);
    return at < items.size() ? InterfaceFor(items[at]) : nullptr;
  }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
    const auto& items = Surface()->Graphics();
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Looks without creating: an item that was never asked about has no interface that could
      // equal the child. The result reverses child(), so item 1 behind three widgets gives 4.
      if (const auto found = items_.find(items[i]);
          found != items_.end() && QAccessible::accessibleInterface(found->second) == child) {
        return QAccessibleWidget::childCount() + static_cast<int>(i);
      }
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override {
    // The point arrives in screen coordinates, while item bounds are relative to the surface.
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const auto& items = Surface()->Graphics();
    // The last created is on top, as for clicks.
    const auto hit = std::find_if(items.rbegin(), items.rend(), [local](const GraphicItem* item) {
      return item->Bounds().Contains(local.x(), local.y());
    });
    return hit != items.rend() ? InterfaceFor(*hit) : QAccessibleWidget::childAt(x, y);
  }

  // The interface of an item, if one was made for it.
  [[nodiscard]] QAccessibleInterface* Existing(const GraphicItem* item) const {
    const auto found = items_.find(item);
    return found != items_.end() ? QAccessible::accessibleInterface(found->second) : nullptr;
  }

 private:
  // The cast holds because the constructor accepts nothing but a ClientSurface.
  [[nodiscard]] ClientSurface* Surface() const { return static_cast<ClientSurface*>(widget()); }

  QAccessibleInterface* InterfaceFor(GraphicItem* item) const {
    // One interface per item: a second request must return the same object, or indexOfChild()
    // would not recognise it.
    if (const auto found = items_.find(item); found != items_.end()) {
      return QAccessible::accessibleInterface(found->second);
    }
    auto* made = new GraphicAccessible(Surface(), item);  // owned by Qt's registry until deleted
    items_.emplace(item, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  // Mutable because Qt's child queries are const, yet the first one for an item adds its entry.
  // Ids are stored rather than pointers, and the registry turns them back into interfaces.
  mutable std::map<const GraphicItem*, QAccessible::Id> items_;
};

// A panel with a click handler is a button that assistive technology can press.
class PanelAccessible : public QAccessibleWidget {
 public:
  explicit PanelAccessible(PanelWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

  // Asked each time: the interface may be made before the layout binds the click handler.
  [[nodiscard]] QAccessible::Role role() const override {
    return Panel().Target().Clickable() ? QAccessible::Button : QAccessible::Pane;
  }

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    // An accessible name set on the widget wins; the caption stands in only while that name is
    // empty.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return Panel().Caption();
    }
    return QAccessibleWidget::text(kind);
  }
  [[nodiscard]] QStringList actionNames() const override {
    return Panel().Target().Clickable() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    // Other actions, and presses while nothing handles the click, are ignored.
    if (action == pressAction() && Panel().Target().Clickable()) {
      Deliver([this] { Panel().Target().Clicked(); });
    }
  }

 private:
  [[nodiscard]] PanelWidget& Panel() const { return *static_cast<PanelWidget*>(widget()); }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
  // The object's real type decides, not the class name Qt passes. Returning nullptr for other
  // objects leaves them to Qt's other factories.
  if (auto* surface = dynamic_cast<ClientSurface*>(object)) {
    return new ClientSurfaceAccessible(surface);
  }
  if (auto* panel = dynamic_cast<PanelWidget*>(object)) {
    return new PanelAccessible(panel);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // A local static is initialised once, so the factory is installed on the first call and later
  // calls, one per surface constructed, do nothing.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void GraphicNameChanged(const ClientSurface& surface, const GraphicItem& item) {
  const auto asked = AskedSurfaces().find(&surface);
  if (asked == AskedSurfaces().end()) {
    return;
  }
  // An item that was never asked about gets no interface just for the event. The event is built
  // from the interface because the item has no QObject to name instead.
  if (QAccessibleInterface* iface = asked->second->Existing(&item)) {
    QAccessibleEvent event(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace vcl::native
