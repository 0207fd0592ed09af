// What assistive technology finds of the program through Microsoft Active Accessibility, asked
// from another process as a screen reader asks: the form's client object, its children (the
// child windows' client objects and the windowless items), each as one line
//     child role=ROLE name=NAME checked=0|1 action=ACTION
// (ROLE: button, checkbox, text, edit, client, other).
//     accessibility_probe.exe              lists them
//     accessibility_probe.exe press N      does the default action of the child N (from 0, in
//                                          the order listed)
#include <windows.h>

#include <objbase.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Narrow(BSTR text) {
  if (text == nullptr) {
    return {};
  }
  const int length = static_cast<int>(SysStringLen(text));
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
  return result;
}

const char* RoleName(long role) {
  switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
      return "button";
    case ROLE_SYSTEM_CHECKBUTTON:
      return "checkbox";
    case ROLE_SYSTEM_STATICTEXT:
      return "text";
    case ROLE_SYSTEM_TEXT:
      return "edit";
    case ROLE_SYSTEM_CLIENT:
      return "client";
    default:
      return "other";
  }
}

struct Child {
  IAccessible* object;  // the object that answers for it
  VARIANT id;           // CHILDID_SELF for a full object
};

std::string NameOf(const Child& child) {
  BSTR name = nullptr;
  child.object->get_accName(child.id, &name);
  std::string result = Narrow(name);
  SysFreeString(name);
  return result;
}

void Say(const Child& child) {
  VARIANT role{};
  VARIANT state{};
  BSTR action = nullptr;
  child.object->get_accRole(child.id, &role);
  child.object->get_accState(child.id, &state);
  child.object->get_accDefaultAction(child.id, &action);
  std::printf("child role=%s name=%s checked=%d action=%s\n",
              RoleName(role.vt == VT_I4 ? role.lVal : 0), NameOf(child).c_str(),
              state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_CHECKED) != 0 ? 1 : 0,
              Narrow(action).c_str());
  SysFreeString(action);
}

}  // namespace

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const HWND form = FindWindowW(L"LumorkaForm", nullptr);
  if (form == nullptr) {
    std::fputs("accessibility_probe: no form\n", stderr);
    return 2;
  }
  IAccessible* client = nullptr;
  if (const HRESULT result =
          AccessibleObjectFromWindow(form, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&client));
      FAILED(result)) {
    std::fprintf(stderr, "accessibility_probe: the form has no accessible object (0x%08lx)\n",
                 static_cast<unsigned long>(result));
    return 3;
  }
  long count = 0;
  client->get_accChildCount(&count);
  std::vector<VARIANT> found(static_cast<std::size_t>(count));
  long obtained = 0;
  AccessibleChildren(client, 0, count, found.data(), &obtained);
  std::vector<Child> children;
  for (long i = 0; i < obtained; ++i) {
    VARIANT& entry = found[static_cast<std::size_t>(i)];
    if (entry.vt == VT_DISPATCH && entry.pdispVal != nullptr) {
      // A child window's object: what it is comes from its client area's object.
      IAccessible* window = nullptr;
      entry.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&window));
      entry.pdispVal->Release();
      HWND handle = nullptr;
      IAccessible* object = nullptr;
      if (window != nullptr && SUCCEEDED(WindowFromAccessibleObject(window, &handle))) {
        AccessibleObjectFromWindow(handle, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object));
      }
      if (window != nullptr) {
        window->Release();
      }
      if (object != nullptr) {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        children.push_back({object, self});
      }
    } else if (entry.vt == VT_I4) {
      children.push_back({client, entry});
    }
  }
  int status = 0;
  if (argc == 3 && std::string(argv[1]) == "press") {
    const auto index = static_cast<std::size_t>(std::atoi(argv[2]));
    status = 4;
    if (index < children.size()) {
      const Child& child = children[index];
      status = SUCCEEDED(child.object->accDoDefaultAction(child.id)) ? 0 : 5;
    }
  } else {
    for (const Child& child : children) {
      Say(child);
    }
  }
  std::fflush(stdout);
  return status;
}
