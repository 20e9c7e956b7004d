#pragma once

#include <string>
#include <utility>
#include <variant>

// Why something could not be done: a code for callers that act on the kind
// of failure (a run-time error's number, an errno, or 0 where the words are
// all there is) and the reason, in words a user can read.
struct Failure {
  int Code = 0;
  std::string Reason;
};

// What a function that can fail gives back: its value, or the failure that
// stopped it. Result<void> has no value.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Only when Ok().
  T& Value() & { return std::get<0>(state_); }
  const T& Value() const& { return std::get<0>(state_); }
  T&& Value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

  // Only when not Ok().
  const Failure& Error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Only when not Ok().
  const Failure& Error() const { return failure_; }

 private:
  Failure failure_;
  bool ok_ = true;
};
