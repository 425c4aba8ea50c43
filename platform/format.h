#pragma once

#include <QByteArray>
#include <QString>
#include <type_traits>

// printf-style formatting of the program's format strings ("%s {id %i}"),
// in the C locale; QString arguments fill %s.
namespace format_detail {

inline QByteArray Arg(const QString& text)
{
    return text.toUtf8();
}

template <class T> T Arg(T value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>, "unsupported format argument");
    return value;
}

template <class T> auto Pass(const T& value)
{
    if constexpr (std::is_same_v<T, QByteArray>)
        return value.constData();
    else
        return value;
}

template <class... Converted> QString Apply(const QString& format, const Converted&... converted)
{
    return QString::asprintf(format.toUtf8().constData(), Pass(converted)...);
}

} // namespace format_detail

template <class... Args> QString FormatText(const QString& format, const Args&... args)
{
    return format_detail::Apply(format, format_detail::Arg(args)...);
}
