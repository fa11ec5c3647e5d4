// An owner for an object that lives as long as the run time: the application,
// the worker thread, the menu bar. Its owner destroys what it holds explicitly
// while the run time is up (reset). The holder itself has no destructor, so a
// static of this type never destroys its object among the static destructors
// that exit() runs: there the application may be gone already, or still inside
// its event loop when a library ends the process (Qt does on a lost X
// connection), and Qt objects or a thread torn down there crash the exit.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace fw {

template <class T>
class RunOwned {
 public:
  constexpr RunOwned() = default;
  RunOwned(const RunOwned&) = delete;
  RunOwned& operator=(const RunOwned&) = delete;

  // Takes next; destroys what was held before, after the holder refers to next.
  RunOwned& operator=(std::unique_ptr<T> next) {
    reset(std::move(next));
    return *this;
  }
  void reset(std::unique_ptr<T> next = nullptr) { std::unique_ptr<T> previous(std::exchange(object_, next.release())); }
  // Hands the object over; the holder is empty afterwards.
  std::unique_ptr<T> release() { return std::unique_ptr<T>(std::exchange(object_, nullptr)); }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const RunOwned& holder, std::nullptr_t) { return holder.object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

static_assert(std::is_trivially_destructible_v<RunOwned<int>>, "a static RunOwned must register no destructor");

}  // namespace fw
