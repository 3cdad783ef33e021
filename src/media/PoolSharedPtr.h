// The shared handle of pooled media objects (audio and video buffers): a shared pointer that
// also holds the media library, so the library outlives every handle. And the object pool,
// which creates and destroys objects directly: buffers are never reused.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "media/LibraryInitTerm.h"

namespace media {

template <class T>
class pool_shared_ptr {
 public:
  pool_shared_ptr() = default;
  // Takes ownership.
  explicit pool_shared_ptr(T* object) : m_object(object) {}
  explicit pool_shared_ptr(std::shared_ptr<T> object) : m_object(std::move(object)) {}

  T* get() const { return m_object.get(); }
  T* operator->() const { return m_object.get(); }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  long use_count() const { return m_object.use_count(); }
  void reset() { m_object.reset(); }
  const std::shared_ptr<T>& shared() const { return m_object; }

  friend bool operator==(const pool_shared_ptr& a, const pool_shared_ptr& b) { return a.get() == b.get(); }
  friend bool operator==(const pool_shared_ptr& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  // Made before the object's pointer and released after it.
  impl::LibraryInitTerm m_library;
  std::shared_ptr<T> m_object;
};

template <class T>
class ObjectPool {
 public:
  virtual ~ObjectPool() = default;
  T* ObtainObjectInstance(std::size_t) { return new T(); }
  void ReturnObjectInstance(T* object) { delete object; }
};

}  // namespace media
