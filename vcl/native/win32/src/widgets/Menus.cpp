#include "widgets/Menus.h"

#include <map>
#include <string>
#include <vector>

#include "text/WideText.h"
#include "vcl/native/FailureGuard.h"
#include "vcl/native/NativeMenuItem.h"
#include "vcl/native/host/ClickTarget.h"

namespace vcl::native {
namespace {

// Commands are numbered from here, clear of the dialog manager's IDOK and IDCANCEL.
constexpr WORD FirstCommand = 1000;

std::map<WORD, ClickTarget*>& Commands() {
  static std::map<WORD, ClickTarget*> commands;
  return commands;
}

WORD NewCommand(ClickTarget& target) {
  static WORD next = FirstCommand;
  while (Commands().contains(next) || next < FirstCommand) {
    next = next == 0xFFFF ? FirstCommand : static_cast<WORD>(next + 1);
  }
  Commands()[next] = &target;
  return next++;
}

class MenuItem;

// What holds menu items: the bar, or an item that has become a drop-down.
class MenuOwner {
 public:
  virtual ~MenuOwner() = default;
  // The item's entry changed (its caption, or it became a drop-down).
  virtual void Changed(const MenuItem& item) = 0;
};

class MenuItem final : public NativeMenuItem, public MenuOwner {
 public:
  explicit MenuItem(ClickTarget& target) : command_(NewCommand(target)) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  MenuItem(MenuItem&&) = delete;
  MenuItem& operator=(MenuItem&&) = delete;
  ~MenuItem() override {
    Commands().erase(command_);
    if (dropDown_ != nullptr) {
      // Its entries belong to their own items: emptied first, so that none is destroyed twice.
      while (RemoveMenu(dropDown_, 0, MF_BYPOSITION) != FALSE) {
      }
      DestroyMenu(dropDown_);
    }
  }

  [[nodiscard]] std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override {
    caption_ = caption;
    if (owner_ != nullptr) {
      owner_->Changed(*this);
    }
  }

  void Add(NativeMenuItem& item) override {
    auto& child = static_cast<MenuItem&>(item);
    if (dropDown_ == nullptr) {
      dropDown_ = CreatePopupMenu();
      if (owner_ != nullptr) {
        owner_->Changed(*this);
      }
    }
    children_.push_back(&child);
    child.owner_ = this;
    AppendTo(dropDown_, child);
  }

  void Changed(const MenuItem& item) override { Replace(dropDown_, children_, item); }

  // Adds its entry at the end of `menu`.
  static void AppendTo(HMENU menu, const MenuItem& item) {
    const std::wstring text = Wide(item.caption_);
    AppendMenuW(menu, item.Flags(), item.Id(), text.c_str());
  }
  // Writes its entry anew in `menu`, where `items` says it stands.
  static void Replace(HMENU menu, const std::vector<MenuItem*>& items, const MenuItem& item) {
    for (std::size_t at = 0; at < items.size(); ++at) {
      if (items[at] == &item) {
        const std::wstring text = Wide(item.caption_);
        ModifyMenuW(menu, static_cast<UINT>(at), MF_BYPOSITION | item.Flags(), item.Id(),
                    text.c_str());
      }
    }
  }

  void SetOwner(MenuOwner* owner) { owner_ = owner; }

 private:
  [[nodiscard]] UINT Flags() const {
    return dropDown_ != nullptr ? UINT{MF_STRING | MF_POPUP} : UINT{MF_STRING};
  }
  [[nodiscard]] UINT_PTR Id() const {
    return dropDown_ != nullptr ? reinterpret_cast<UINT_PTR>(dropDown_) : command_;
  }

  WORD command_;
  std::string caption_;
  HMENU dropDown_ = nullptr;
  std::vector<MenuItem*> children_;
  MenuOwner* owner_ = nullptr;
};

class MenuBar final : public NativeMenuBar, public MenuOwner {
 public:
  MenuBar() : menu_(CreateMenu()) {}
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;
  MenuBar(MenuBar&&) = delete;
  MenuBar& operator=(MenuBar&&) = delete;
  ~MenuBar() override {
    while (RemoveMenu(menu_, 0, MF_BYPOSITION) != FALSE) {
    }
    DestroyMenu(menu_);
  }

  void Add(NativeMenuItem& item) override {
    auto& entry = static_cast<MenuItem&>(item);
    items_.push_back(&entry);
    entry.SetOwner(this);
    MenuItem::AppendTo(menu_, entry);
    Redraw();
  }

  void Changed(const MenuItem& item) override {
    MenuItem::Replace(menu_, items_, item);
    Redraw();
  }

  HMENU Attach(HWND window) {
    window_ = window;
    return menu_;
  }

 private:
  void Redraw() const {
    if (window_ != nullptr && IsWindow(window_) != FALSE) {
      DrawMenuBar(window_);
    }
  }

  HMENU menu_;
  std::vector<MenuItem*> items_;
  HWND window_ = nullptr;
};

}  // namespace

std::unique_ptr<NativeMenuBar> NativeMenuBar::Create() {
  return std::make_unique<MenuBar>();
}

std::unique_ptr<NativeMenuItem> NativeMenuItem::Create(ClickTarget& target) {
  return std::make_unique<MenuItem>(target);
}

HMENU AttachMenuBar(NativeMenuBar& bar, HWND window) {
  return static_cast<MenuBar&>(bar).Attach(window);
}

void DeliverMenuCommand(WORD command) {
  if (const auto found = Commands().find(command); found != Commands().end()) {
    ClickTarget* target = found->second;
    Deliver([target] { target->Clicked(); });
  }
}

}  // namespace vcl::native
