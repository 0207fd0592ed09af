#pragma once
// Builds a form from its layout text: creates each object through the class registry, sets its
// properties through its class's property table, stores it in the form's published field of the
// same name and binds events to published methods by name. Strict: an unknown class, property,
// field, handler or a bad value is an ELayoutError with line and column, and so is a published
// field the layout leaves empty or a published method it never binds.

#include <string_view>

namespace vcl {

class ClassRegistry;
class TComponent;
struct PublishedTable;

void LoadLayout(TComponent& form, std::string_view text, const PublishedTable& published,
                const ClassRegistry& classes);

}  // namespace vcl
