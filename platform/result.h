// A value, or the error that kept a function from making it: how every layer of the program
// reports a failure. The error type is the layer's own (what failed, where, and the details);
// nothing here throws, and a failure is a value the caller looks at like any other.
#pragma once

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace kestrin {

// Marks an error on its way into a Result: `return Failure(FileError{...});`. It keeps a Result
// whose value and error are of one type unambiguous.
template <class E>
struct Failure {
    explicit Failure(E e) : error(std::move(e)) {}
    E error;
};

template <class T, class E>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    template <class F>
    Result(Failure<F> failure) : state_(std::in_place_index<1>, E(std::move(failure.error))) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T& value() & {
        assert(ok());
        return *std::get_if<0>(&state_);
    }
    const T& value() const& {
        assert(ok());
        return *std::get_if<0>(&state_);
    }
    T&& value() && {
        assert(ok());
        return std::move(*std::get_if<0>(&state_));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The error; only when !ok().
    const E& error() const& {
        assert(!ok());
        return *std::get_if<1>(&state_);
    }
    E&& error() && {
        assert(!ok());
        return std::move(*std::get_if<1>(&state_));
    }

private:
    std::variant<T, E> state_;
};

// Success that carries nothing, or the error.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class F>
    Result(Failure<F> failure) : error_(E(std::move(failure.error))) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }

    const E& error() const& {
        assert(!ok());
        return *error_;
    }
    E&& error() && {
        assert(!ok());
        return std::move(*error_);
    }

private:
    std::optional<E> error_;
};

}  // namespace kestrin
