#pragma once
// The classes every form's layout can create: labels, text boxes, buttons, panels, menus.

namespace vcl {

class ClassRegistry;

const ClassRegistry& StandardClasses();

}  // namespace vcl
