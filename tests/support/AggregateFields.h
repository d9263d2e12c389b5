#pragma once
// The fields of an aggregate struct with their names, read from the struct itself, so that
// a test can walk every member of a struct without a list of them that could go stale.
// A struct of up to 32 fields, without base classes.
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace aggregate_fields {

// Converts to any field's type: counting how many of them the struct's braces take.
struct AnyValue
{
    template <class T> operator T() const; // NOLINT: implicit on purpose
};

template <class T, class... Taken> constexpr std::size_t Count()
{
    if constexpr (requires { T{Taken{}..., AnyValue{}}; })
        return Count<T, Taken..., AnyValue>();
    else
        return sizeof...(Taken);
}

// Never defined: only the addresses of its fields are taken, at compile time.
template <class T> extern const T fakeObject;

#define QM_TIE_FIELDS(count, ...)                                                                  \
    if constexpr (kCount == count) {                                                               \
        auto &[__VA_ARGS__] = object;                                                              \
        return std::tie(__VA_ARGS__);                                                              \
    } else

template <class T> constexpr auto Tie(T &object)
{
    constexpr std::size_t kCount = Count<std::remove_const_t<T>>();
    QM_TIE_FIELDS(1, a)
    QM_TIE_FIELDS(2, a, b)
    QM_TIE_FIELDS(3, a, b, c)
    QM_TIE_FIELDS(4, a, b, c, d)
    QM_TIE_FIELDS(5, a, b, c, d, e)
    QM_TIE_FIELDS(6, a, b, c, d, e, f)
    QM_TIE_FIELDS(7, a, b, c, d, e, f, g)
    QM_TIE_FIELDS(8, a, b, c, d, e, f, g, h)
    QM_TIE_FIELDS(9, a, b, c, d, e, f, g, h, i)
    QM_TIE_FIELDS(10, a, b, c, d, e, f, g, h, i, j)
    QM_TIE_FIELDS(11, a, b, c, d, e, f, g, h, i, j, k)
    QM_TIE_FIELDS(12, a, b, c, d, e, f, g, h, i, j, k, l)
    QM_TIE_FIELDS(13, a, b, c, d, e, f, g, h, i, j, k, l, m)
    QM_TIE_FIELDS(14, a, b, c, d, e, f, g, h, i, j, k, l, m, n)
    QM_TIE_FIELDS(15, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o)
    QM_TIE_FIELDS(16, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p)
    QM_TIE_FIELDS(17, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q)
    QM_TIE_FIELDS(18, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r)
    QM_TIE_FIELDS(19, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s)
    QM_TIE_FIELDS(20, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t)
    QM_TIE_FIELDS(21, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u)
    QM_TIE_FIELDS(22, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v)
    QM_TIE_FIELDS(23, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w)
    QM_TIE_FIELDS(24, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x)
    QM_TIE_FIELDS(25, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y)
    QM_TIE_FIELDS(26, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z)
    QM_TIE_FIELDS(27, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
                  a1)
    QM_TIE_FIELDS(28, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
                  a1, b1)
    QM_TIE_FIELDS(29, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
                  a1, b1, c1)
    QM_TIE_FIELDS(30, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
                  a1, b1, c1, d1)
    QM_TIE_FIELDS(31, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
                  a1, b1, c1, d1, e1)
    QM_TIE_FIELDS(32, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
                  a1, b1, c1, d1, e1, f1)
    {
        static_assert(kCount <= 32, "a struct of more fields than Tie takes");
        return std::tie();
    }
}

#undef QM_TIE_FIELDS

// The compiler spells the field's address inside the function's own name.
template <auto Address> constexpr std::string_view SignatureOf()
{
    return __PRETTY_FUNCTION__;
}

// "... Address = (& fakeObject<S>.S::name); ..." (or "&fakeObject<S>.name]"): "name".
constexpr std::string_view FieldNameIn(std::string_view signature)
{
    std::string_view rest = signature.substr(signature.find("Address = "));
    rest = rest.substr(0, rest.find_first_of(";]"));
    while (rest.ends_with(')'))
        rest.remove_suffix(1);
    return rest.substr(rest.find_last_of(".:") + 1);
}

} // namespace aggregate_fields

template <class T> constexpr std::size_t FieldCount()
{
    return aggregate_fields::Count<T>();
}

template <class T, std::size_t I> constexpr std::string_view FieldName()
{
    using aggregate_fields::fakeObject;
    return aggregate_fields::FieldNameIn(
        aggregate_fields::SignatureOf<&std::get<I>(aggregate_fields::Tie(fakeObject<T>))>());
}

// Calls visit(name, field) for each field of the object, in their order.
template <class T, class Visit> void ForEachField(const T &object, Visit &&visit)
{
    const auto fields = aggregate_fields::Tie(object);
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (visit(FieldName<T, I>(), std::get<I>(fields)), ...);
    }
    (std::make_index_sequence<FieldCount<T>()>());
}
