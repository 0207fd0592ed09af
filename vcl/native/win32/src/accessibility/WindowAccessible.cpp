/*
 * Lets assistive technology read and press a window's windowless items, and the window itself
 * where its source describes it. WindowAccessible::Answer creates one COM object at the first
 * request for the client area and hands out that same object from then on. A call on it is sorted
 * by child id: an item or a described window is answered from the AccessibleSource, and the rest
 * goes to Windows' standard object for the window. The object is reference counted and can outlive
 * the window's side, so the WindowAccessible destructor first disconnects it, after which calls
 * that need the source answer RPC_E_DISCONNECTED.
 */
#include "accessibility/WindowAccessible.h"

#include <oleacc.h>

#include <atomic>
#include <string>

#include "accessibility/AccessibleSource.h"
#include "text/WideText.h"
#include "vcl/native/FailureGuard.h"

namespace vcl::native {
namespace {

// Passes the length explicitly, so a null character inside the text does not cut it short. The
// string returned belongs to the receiver, who frees it with SysFreeString, as COM asks for out
// parameters.
BSTR ToBstr(const std::string& text) {
  const std::wstring wide = Wide(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// Toggle is tested before clickable, so something that is on or off stays a check box even while
// it cannot be clicked.
long RoleOf(const AccessibleDescription& description, bool clickable) {
  if (description.Toggle) {
    return ROLE_SYSTEM_CHECKBUTTON;
  }
  return clickable ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT;
}

}  // namespace

// COM's interfaces have no virtual destructor: an object ends itself in Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The COM object. Its methods run on the program's one thread (COM's apartment), called from
// the message loop; every answer about the program's items goes through the failure guard.
class WindowAccessible::Object final : public IAccessible {
 public:
  // The source is kept by pointer and not owned: it must stay alive until Disconnect. If the
  // standard object cannot be made, standard_ stays null and Gone() is true from the start.
  Object(HWND window, AccessibleSource& source) : window_(window), source_(&source) {
    CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                              reinterpret_cast<void**>(&standard_));
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Object(Object&&) = delete;
  Object& operator=(Object&&) = delete;

  // Cuts the object off from a window that is ending, while clients may still hold references to
  // it. Both pointers are cleared so that Gone() turns later calls away before they reach the
  // source. The caller must still hold its own reference here, because CoDisconnectObject drops
  // those held for remote clients and the object must outlast that call.
  void Disconnect() {
    source_ = nullptr;
    if (standard_ != nullptr) {
      standard_->Release();
      standard_ = nullptr;
    }
    CoDisconnectObject(this, 0);
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) {
      return E_POINTER;
    }
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // ids.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object may be deleted before the return, when
    // references_ can no longer be read.
    const ULONG left = --references_;
    if (left == 0) {
      // Still set only if the last reference goes without Disconnect having run; Disconnect sets
      // it to null, so it is not released twice.
      if (standard_ != nullptr) {
        standard_->Release();
      }
      delete this;  // COM's ownership: the last reference ends the object
    }
    return left;
  }

  // IDispatch: not offered; clients use the IAccessible methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return Gone() ? RPC_E_DISCONNECTED : standard_->get_accParent(parent);
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    *count = WindowChildren() + static_cast<long>(source_->ItemCount());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    *object = nullptr;
    if (Item(child)) {
      return S_FALSE;  // a simple element: asked of this object by its id
    }
    // A child window's own object, as Windows' standard one gives it (Wine's gives none).
    if (const HWND window = ChildWindow(child)) {
      // Reached only for ids from 1 up to the number of child windows. The window's own id, 0, and
      // ids past the last item find no window and end in E_INVALIDARG.
      return AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW),
                                        __uuidof(IDispatch), reinterpret_cast<void**>(object));
    }
    return E_INVALIDARG;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Describe(
        child, name, [](const AccessibleDescription& d) { return d.Name; },
        [this](VARIANT c, BSTR* out) { return standard_->get_accName(c, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    // Gone() comes first because NamesOnly() is asked of the source. When the object is
    // disconnected the test fails and Describe gives the error instead. The name and description
    // have no such exception: they come from the source even when it only names the window.
    if (!Gone() && IsSelf(child) && source_->NamesOnly()) {
      return standard_->get_accValue(child, value);
    }
    return Describe(
        child, value, [](const AccessibleDescription& d) { return d.Value; },
        [this](VARIANT c, BSTR* out) { return standard_->get_accValue(c, out); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return Describe(
        child, description, [](const AccessibleDescription& d) { return d.Description; },
        [this](VARIANT c, BSTR* out) { return standard_->get_accDescription(c, out); });
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    // Items are looked up first because the standard object does not know their ids. What remains
    // after both tests, child windows and a window the source does not describe, is left to it.
    if (const auto index = Item(child)) {
      return Answer(role, [&] {
        return RoleOf(source_->DescribeItem(*index), source_->ItemClickable(*index));
      });
    }
    if (IsSelf(child) && !source_->NamesOnly()) {
      if (const auto self = source_->Self()) {
        return Answer(role, [&] { return RoleOf(*self, source_->SelfClickable()); });
      }
    }
    return standard_->get_accRole(child, role);
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    if (const auto index = Item(child)) {
      return Answer(state, [&] {
        return source_->DescribeItem(*index).Checked ? long{STATE_SYSTEM_CHECKED} : long{0};
      });
    }
    if (IsSelf(child) && !source_->NamesOnly()) {
      if (const auto self = source_->Self()) {
        // Starts empty, so if the standard object gives no number the other states count as 0.
        VARIANT standardState{};
        standard_->get_accState(child, &standardState);
        const long others = standardState.vt == VT_I4 ? standardState.lVal : 0;
        return Answer(state, [&] {
          // Keeps what Windows knows of the window, such as being unavailable or invisible, and
          // replaces only the checked bit; the focusable bit is dropped. With a standard state of
          // 0x100001 (focusable, unavailable) and Checked true, the answer is 0x11.
          return (others & ~long{STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE}) |
                 (self->Checked ? long{STATE_SYSTEM_CHECKED} : long{0});
        });
      }
    }
    return standard_->get_accState(child, state);
  }

  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    *help = nullptr;
    // Item() finds nothing once the object is disconnected, so Gone() has to be tested again
    // before standard_ is used.
    return Item(child) ? S_FALSE
                       : (Gone() ? RPC_E_DISCONNECTED : standard_->get_accHelp(child, help));
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    *file = nullptr;
    return Item(child)
               ? S_FALSE
               : (Gone() ? RPC_E_DISCONNECTED : standard_->get_accHelpTopic(file, child, topic));
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    *shortcut = nullptr;
    return Item(child) ? S_FALSE
                       : (Gone() ? RPC_E_DISCONNECTED
                                 : standard_->get_accKeyboardShortcut(child, shortcut));
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return Gone() ? RPC_E_DISCONNECTED : standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return Gone() ? RPC_E_DISCONNECTED : standard_->get_accSelection(selection);
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    *action = nullptr;
    const auto index = Item(child);
    // Left empty for a window that is only named, so that the standard object states the action
    // that goes with the role it gives.
    const std::optional<AccessibleDescription> self =
        IsSelf(child) && !source_->NamesOnly() ? source_->Self() : std::nullopt;
    if (!index && !self) {
      return standard_->get_accDefaultAction(child, action);
    }
    // One of the two is set here, as the return above took the case of neither, so *self is read
    // only when it holds a description.
    const AccessibleDescription description = index ? source_->DescribeItem(*index) : *self;
    const bool clickable = index ? source_->ItemClickable(*index) : source_->SelfClickable();
    if (!clickable) {
      return S_FALSE;
    }
    // The names Windows gives these actions of its own check boxes and buttons.
    *action = ToBstr(description.Toggle ? (description.Checked ? "Uncheck" : "Check") : "Press");
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    if (const auto index = Item(child)) {
      if (!source_->ItemClickable(*index)) {
        return DISP_E_MEMBERNOTFOUND;
      }
      // Neither pointer is read after the press, so the return still holds if the press leads to
      // Disconnect.
      Deliver([&] { source_->PressItem(*index); });
      return S_OK;
    }
    // The same split as in get_accDefaultAction: a window that is only named, or not described, is
    // pressed through the standard object.
    if (IsSelf(child) && !source_->NamesOnly() && source_->Self()) {
      if (!source_->SelfClickable()) {
        return DISP_E_MEMBERNOTFOUND;
      }
      Deliver([&] { source_->PressSelf(); });
      return S_OK;
    }
    return standard_->accDoDefaultAction(child);
  }

  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return Item(child) ? DISP_E_MEMBERNOTFOUND
                       : (Gone() ? RPC_E_DISCONNECTED : standard_->accSelect(flags, child));
  }

  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    if (const auto index = Item(child)) {
      const TRect bounds = source_->ItemBounds(*index);
      // Item bounds are in client coordinates and clients expect screen ones. Only the corner is
      // converted; the size is passed on as it is.
      POINT corner{bounds.Left, bounds.Top};
      ClientToScreen(window_, &corner);
      *left = corner.x;
      *top = corner.y;
      *width = bounds.Width;
      *height = bounds.Height;
      return S_OK;
    }
    return standard_->accLocation(left, top, width, height, child);
  }

  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    return Item(start) ? E_NOTIMPL : standard_->accNavigate(direction, start, end);
  }

  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    POINT point{x, y};
    // Brought into client coordinates to match ItemBounds. The standard object below still gets
    // the screen position it expects.
    ScreenToClient(window_, &point);
    // The last drawn is on top.
    for (std::size_t index = source_->ItemCount(); index-- > 0;) {
      if (source_->ItemBounds(index).Contains(point.x, point.y)) {
        found->vt = VT_I4;
        found->lVal = ItemId(index);
        return S_OK;
      }
    }
    return standard_->accHitTest(x, y, found);
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // The reverse of Item(). The id depends on how many child windows there are at the moment of the
  // call, so an item's id shifts when one is added or removed.
  [[nodiscard]] long ItemId(std::size_t index) const {
    return WindowChildren() + static_cast<long>(index) + 1;
  }

 private:
  [[nodiscard]] bool Gone() const { return source_ == nullptr || standard_ == nullptr; }

  // The window's child windows come first, in their order, as in Windows' standard object.
  [[nodiscard]] long WindowChildren() const {
    long count = 0;
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      ++count;
    }
    return count;
  }

  // Walks the child windows to the one with this id, counted from 1. With two windows, id 2 gives
  // the second, and id 3 runs off the end and gives null.
  [[nodiscard]] HWND ChildWindow(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 1) {
      return nullptr;
    }
    long at = 1;
    HWND window = GetWindow(window_, GW_CHILD);
    while (window != nullptr && at < child.lVal) {
      window = GetWindow(window, GW_HWNDNEXT);
      ++at;
    }
    return window;
  }

  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }

  // The item a child id stands for, if it is one.
  [[nodiscard]] std::optional<std::size_t> Item(const VARIANT& child) const {
    // Testing Gone() here lets callers use a found index on source_ without a check of their own.
    if (Gone() || child.vt != VT_I4) {
      return std::nullopt;
    }
    // With two child windows and three items, the items have ids 3 to 5: id 4 gives index 1, while
    // id 6 gives 6 - 3 = 3, which is not below the item count, so nothing.
    const long first = WindowChildren() + 1;
    if (child.lVal < first || child.lVal - first >= static_cast<long>(source_->ItemCount())) {
      return std::nullopt;
    }
    return static_cast<std::size_t>(child.lVal - first);
  }

  // Shared by the name, value and description: `field` picks the text from the source's
  // description, `standard` asks Windows' object when the source has none for this id. `standard`
  // runs only after the Gone() test, so it can use standard_ directly.
  template <class Field, class Standard>
  HRESULT Describe(VARIANT child, BSTR* out, Field field, Standard standard) {
    if (Gone()) {
      return RPC_E_DISCONNECTED;
    }
    *out = nullptr;
    std::optional<AccessibleDescription> description;
    if (const auto index = Item(child)) {
      description = source_->DescribeItem(*index);
    } else if (IsSelf(child)) {
      description = source_->Self();
    }
    if (!description) {
      return standard(child, out);
    }
    const std::string text = field(*description);
    // An empty text means that there is none: S_FALSE with a null string. The standard object is
    // not asked, since the source does describe this element.
    if (text.empty()) {
      return S_FALSE;
    }
    *out = ToBstr(text);
    return S_OK;
  }

  template <class Value>
  static HRESULT Answer(VARIANT* out, Value value) {
    out->vt = VT_I4;
    out->lVal = value();
    return S_OK;
  }

  ~Object() = default;  // only by the last Release

  // Starts at 1 for the reference that WindowAccessible holds and gives up in its destructor.
  std::atomic<ULONG> references_{1};
  HWND window_;
  AccessibleSource* source_;
  IAccessible* standard_ = nullptr;
};

#pragma GCC diagnostic pop

WindowAccessible::WindowAccessible(HWND window, AccessibleSource& source)
    : window_(window), source_(source) {}

// Disconnect must come before Release: a client may keep the object alive after this, and it would
// otherwise still point to the source.
WindowAccessible::~WindowAccessible() {
  if (object_ != nullptr) {
    object_->Disconnect();
    object_->Release();
  }
}

LRESULT WindowAccessible::Answer(WPARAM wParam, LPARAM lParam) {
  // Only the low 32 bits name the object, so lParam is narrowed before comparing; OBJID_CLIENT is
  // negative and may arrive without sign extension in 64 bits. Requests for other parts, such as
  // the window's frame, get the default answer.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) {
    return DefWindowProcW(window_, WM_GETOBJECT, wParam, lParam);
  }
  if (object_ == nullptr) {
    object_ = new Object(window_, source_);  // COM's ownership: released in the destructor
  }
  // Takes references of its own for the client, so the one in object_ stays with this class.
  return LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object_));
}

// Without an object no client has asked about the window yet, so nobody is told. The caller does
// not say what changed, so both the state and the name are announced.
void WindowAccessible::ItemChanged(std::size_t index) const {
  if (object_ != nullptr) {
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, object_->ItemId(index));
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, object_->ItemId(index));
  }
}

void WindowAccessible::SelfChanged() const {
  if (object_ != nullptr) {
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
  }
}

}  // namespace vcl::native
