#pragma once

#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace mirrabel {

// Why an operation failed, as the one line a user reads: no program name in
// front, no newline at the end.
class Error {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}

  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// What value() throws on a failed result; main reports it in one line.
class BadResultAccess : public std::runtime_error {
 public:
  explicit BadResultAccess(const Error& error) : std::runtime_error(error.message()) {}
};

// The value of an operation that can fail, or its Error: the shape of
// std::expected<T, Error>, which one of our compilers cannot take yet. An
// Error converts to a failed result directly, where std::expected wants
// std::unexpected around it.
template <typename T>
class [[nodiscard]] Result {
 public:
  using value_type = T;
  using error_type = Error;

  Result(T value) : value_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : value_(std::in_place_index<1>, std::move(error)) {}

  bool has_value() const { return value_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  // Throws BadResultAccess with the error's message on a failed result.
  T& value() & {
    check();
    return std::get<0>(value_);
  }
  const T& value() const& {
    check();
    return std::get<0>(value_);
  }
  T&& value() && {
    check();
    return std::get<0>(std::move(value_));
  }
  template <typename U>
  T value_or(U&& fallback) const& {
    return has_value() ? std::get<0>(value_) : static_cast<T>(std::forward<U>(fallback));
  }

  // Only on a result that holds a value (or an error, for error()): the
  // debug and sanitizer builds stop on a misuse, the others read a null.
  T& operator*() & { return *held(); }
  const T& operator*() const& { return *held(); }
  T&& operator*() && { return std::move(*held()); }
  T* operator->() { return held(); }
  const T* operator->() const { return held(); }
  const Error& error() const {
    assert(!has_value() && "Result::error() on a result that holds a value; test it first");
    return *std::get_if<1>(&value_);
  }

 private:
  T* held() {
    assert(has_value() && "Result: * or -> on a failed result; test it first, or call value()");
    return std::get_if<0>(&value_);
  }
  const T* held() const {
    assert(has_value() && "Result: * or -> on a failed result; test it first, or call value()");
    return std::get_if<0>(&value_);
  }
  void check() const {
    if (!has_value()) throw BadResultAccess(error());
  }

  std::variant<T, Error> value_;
};

// Success without a value, or an Error.
template <>
class [[nodiscard]] Result<void> {
 public:
  using value_type = void;
  using error_type = Error;

  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  void value() const {
    if (failed_) throw BadResultAccess(error_);
  }
  const Error& error() const {
    assert(failed_ && "Result<void>::error() on a success; test it first");
    return error_;
  }

 private:
  Error error_{std::string()};
  bool failed_ = false;
};

}  // namespace mirrabel
