// How an entry makes and keeps its editable QML object: made on the first request and given to
// QML's ownership at once, the same object handed out for as long as QML holds it, replaced when
// native code asked for it and it never reached QML, forgotten when it dies, and marked invalid
// when the entry dies first. GUI thread only.
#pragma once

#include <functional>

#include "ui/data/TolBaseObject.h"

namespace TolVoder::Ui {

class IUiDataEditor;

// The machinery, for the mix-in below and for entries that make their object another way.
class LazyObject {
 public:
  LazyObject() = default;
  LazyObject(const LazyObject&) = delete;
  LazyObject& operator=(const LazyObject&) = delete;
  // A held object becomes invalid at once and hears validChanged on the next event-loop pass;
  // one that never reached QML and has no parent is deleted later, as nothing else owns it.
  ~LazyObject();

  // The held object when QML has it and it is valid; otherwise a new one from `make` (never null), remembered,
  // given a clean-up that forgets it and JavaScript ownership. A held object that never reached
  // QML is marked invalid without notice and replaced; without a QObject parent it is deleted
  // later, since nothing else would.
  TolBaseObject* GetOrMake(const std::function<TolBaseObject*()>& make) const;
  // The current object, or null; nothing is made.
  TolBaseObject* Held() const { return m_object; }

 private:
  mutable TolBaseObject* m_object = nullptr;
};

// The mix-in of the entries with an editable object. `Object` may be declared only: the object
// is made where GetObject is first used, with `Entry::CreateObject(editor)` when the entry has
// one (devices and abonents pick the class by their kind), else `new Object(editor, entry)`.
template <class Entry, class Object>
class ObjectEntry {
 public:
  Object* GetObject(IUiDataEditor& editor) const {
    const Entry& entry = static_cast<const Entry&>(*this);
    return static_cast<Object*>(m_lazy.GetOrMake([&]() -> TolBaseObject* {
      if constexpr (requires { entry.CreateObject(editor); }) {
        return entry.CreateObject(editor);
      } else {
        return new Object(editor, entry);
      }
    }));
  }
  // The current object, or null.
  Object* GetHeldObject() const { return static_cast<Object*>(m_lazy.Held()); }
  TolBaseObject* HeldObject() const { return m_lazy.Held(); }
  const LazyObject& Lazy() const { return m_lazy; }

 protected:
  ObjectEntry() = default;
  ~ObjectEntry() = default;

 private:
  LazyObject m_lazy;
};

}  // namespace TolVoder::Ui
