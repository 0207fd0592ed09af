/*
 * Builds a form's components from layout text. The parsed tree is walked depth first: each object
 * is created, named, bound to its published field, put into its parent and given its properties
 * before its children follow. References to other components wait as fixups until the whole tree
 * exists. A last check makes sure the layout left no published field or method unused.
 */
#include "vcl/LayoutLoader.h"

#include <set>
#include <vector>

#include "vcl/ClassRegistry.h"
#include "vcl/LayoutError.h"
#include "vcl/LayoutReader.h"
#include "vcl/LoadContext.h"
#include "vcl/PropertyTable.h"
#include "vcl/Published.h"

namespace vcl {
namespace {

[[noreturn]] void FailAt(SourcePos pos, const std::string& problem) {
  throw ELayoutError(pos.Line, pos.Column, problem);
}

// Serves one load only: loaded_ and the collected fixups are never reset.
class Loader final : public LoadContext {
 public:
  Loader(TComponent& form, const PublishedTable& published, const ClassRegistry& classes)
      : form_(form), published_(published), classes_(classes) {}

  void Load(const LayoutObject& root) {
    // The root object stands for the form, which already exists, so its class is compared rather
    // than created.
    if (root.ClassName != form_.ClassName()) {
      FailAt(root.Pos, "the layout describes a " + root.ClassName + ", not a " +
                           std::string(form_.ClassName()));
    }
    form_.SetName(root.Name);
    ApplyProperties(form_, root);
    for (const auto& child : root.Children) {
      LoadObject(child, form_);
    }
    // Must be set before the fixups run, because Component refuses every name until then.
    loaded_ = true;
    for (const auto& fixup : fixups_) {
      fixup();
    }
    CheckEverythingBound(root.Pos);
  }

  // Notes the method as used for CheckEverythingBound; several events may share one method.
  TNotifyEvent Handler(const LayoutValue& value) override {
    const std::string& name = value.AsIdentifier();
    for (const auto& method : published_.Methods) {
      if (method.Name == name) {
        usedMethods_.insert(method.Name);
        return method.Bind(form_);
      }
    }
    value.Fail(std::string(form_.ClassName()) + " has no published method \"" + name + "\"");
  }

  TComponent& Component(const LayoutValue& value) override {
    const std::string& name = value.AsIdentifier();
    TComponent* found = loaded_ ? form_.FindComponent(name) : nullptr;
    if (found == nullptr) {
      value.Fail("no component named \"" + name + "\"");
    }
    return *found;
  }

  void Fixup(std::function<void()> fixup) override { fixups_.push_back(std::move(fixup)); }

 private:
  // Names are unique across the whole form, not per parent, since even nested objects are created
  // with form_ as owner: an Edit1 in a panel rules out another Edit1 on the form.
  void LoadObject(const LayoutObject& object, TComponent& parent) {
    if (object.Name == form_.Name() || form_.FindComponent(object.Name) != nullptr) {
      FailAt(object.Pos, "a second object named \"" + object.Name + "\"");
    }
    TComponent* component = classes_.Create(object.ClassName, form_);
    if (component == nullptr) {
      FailAt(object.Pos, "unknown class \"" + object.ClassName + "\"");
    }
    component->SetName(object.Name);
    BindField(*component, object);
    // An ELayoutError already has its position and passes unchanged; another Exception is given
    // the object's.
    try {
      parent.InsertChild(*component);
    } catch (const ELayoutError&) {
      throw;
    } catch (const Exception& error) {
      FailAt(object.Pos, error.Message());
    }
    // Setters run once the parent has taken the component in, and children join a parent whose own
    // properties are set.
    ApplyProperties(*component, object);
    for (const auto& child : object.Children) {
      LoadObject(child, *component);
    }
  }

  // Every object below the root needs a field of its name; a field of a base class can hold a
  // derived component.
  void BindField(TComponent& component, const LayoutObject& object) {
    for (const auto& field : published_.Fields) {
      if (field.Name == object.Name) {
        if (!field.Bind(form_, component)) {
          FailAt(object.Pos, "the field \"" + object.Name + "\" of " +
                                 std::string(form_.ClassName()) + " cannot hold a " +
                                 object.ClassName);
        }
        return;
      }
    }
    FailAt(object.Pos,
           std::string(form_.ClassName()) + " has no published field \"" + object.Name + "\"");
  }

  void ApplyProperties(TComponent& component, const LayoutObject& object) {
    const PropertyTable& table = component.Properties();
    for (const auto& property : object.Properties) {
      const PropertyEntry* entry = table.Find(property.Name);
      if (entry == nullptr) {
        FailAt(property.Pos,
               std::string(component.ClassName()) + " has no property \"" + property.Name + "\"");
      }
      try {
        entry->Set(component, property.Value, *this);
      } catch (const ELayoutError&) {
        throw;
      } catch (const Exception& error) {
        FailAt(property.Value.pos, error.Message());
      }
    }
  }

  // The reverse of the checks in BindField and Handler: here the form has a member the layout does
  // not mention, so the error can only point at the root. A method that is bound in code alone
  // fails too.
  void CheckEverythingBound(SourcePos rootPos) const {
    for (const auto& field : published_.Fields) {
      if (!field.IsBound(form_)) {
        FailAt(rootPos,
               "the layout has no object for the field \"" + std::string(field.Name) + "\"");
      }
    }
    for (const auto& method : published_.Methods) {
      if (!usedMethods_.contains(method.Name)) {
        FailAt(rootPos, "the layout binds no event to \"" + std::string(method.Name) + "\"");
      }
    }
  }

  TComponent& form_;
  const PublishedTable& published_;
  const ClassRegistry& classes_;
  std::vector<std::function<void()>> fixups_;
  std::set<std::string_view, std::less<>> usedMethods_;
  bool loaded_ = false;
};

}  // namespace

void LoadLayout(TComponent& form, std::string_view text, const PublishedTable& published,
                const ClassRegistry& classes) {
  // Fixups for component references hold their layout values by reference, so the tree must
  // outlive them; they run inside Load, before this expression ends.
  Loader(form, published, classes).Load(ReadLayout(text));
}

}  // namespace vcl
