// A value or the error that took its place.
//
// A plain tagged union rather than std::variant: every Result type the core
// uses is instantiated in every unit that names it, and the variant's
// machinery costs several times the compile time of these few members.
#pragma once

#include <new>
#include <utility>

namespace zarvo {

// Reading the side a result does not hold is a fault of the core; it throws
// std::logic_error, which the entry wrapper reports.
[[noreturn]] void result_misread();

template <class T, class E>
class [[nodiscard]] Result {
 public:
  Result(T value) : ok_(true) { new (&value_) T(std::move(value)); }
  Result(E error) : ok_(false) { new (&error_) E(std::move(error)); }

  Result(const Result& other) : ok_(other.ok_) {
    if (ok_) {
      new (&value_) T(other.value_);
    } else {
      new (&error_) E(other.error_);
    }
  }
  Result(Result&& other) noexcept : ok_(other.ok_) {
    if (ok_) {
      new (&value_) T(std::move(other.value_));
    } else {
      new (&error_) E(std::move(other.error_));
    }
  }
  Result& operator=(const Result& other) {
    if (this != &other) {
      Result copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  Result& operator=(Result&& other) noexcept {
    if (this != &other) {
      destroy();
      ok_ = other.ok_;
      if (ok_) {
        new (&value_) T(std::move(other.value_));
      } else {
        new (&error_) E(std::move(other.error_));
      }
    }
    return *this;
  }
  ~Result() { destroy(); }

  bool ok() const { return ok_; }
  T& value() & { return check(ok_), value_; }
  const T& value() const& { return check(ok_), value_; }
  T&& value() && { return check(ok_), std::move(value_); }
  E& error() & { return check(!ok_), error_; }
  const E& error() const& { return check(!ok_), error_; }
  E&& error() && { return check(!ok_), std::move(error_); }

 private:
  static void check(bool holds) {
    if (!holds) result_misread();
  }

  void destroy() {
    if (ok_) {
      value_.~T();
    } else {
      error_.~E();
    }
  }

  union {
    T value_;
    E error_;
  };
  bool ok_;
};

}  // namespace zarvo
