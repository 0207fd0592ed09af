#pragma once
// An event handler: a published method of a form, bound to one object, told who fired it.

#include <functional>

#include "vcl/TObject.h"

namespace vcl {

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vcl
