// The window's event handlers by the names the layout gives them: one table
// for both window front ends, whose TForm2 classes differ only in what a
// handler's Sender is.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace mitoka::frontend {

// The handler of `Form` that the layout names `name`; throws for a name the
// window does not have, so that a layout and its window cannot drift apart
// unnoticed.
template <typename Form> auto handlerNamed(std::string_view name)
{
    using Handler = decltype(&Form::B_B_calcClick);
    struct Entry {
        std::string_view name;
        Handler handler;
    };
    static constexpr Entry Handlers[] = {
        {"B_B_ClsClick", &Form::B_B_ClsClick},     {"B_B_waClick", &Form::B_B_waClick},
        {"B_B_endClick", &Form::B_B_endClick},     {"B_B_calcClick", &Form::B_B_calcClick},
        {"Button1Click", &Form::Button1Click},     {"Button2Click", &Form::Button2Click},
        {"Panel2DblClick", &Form::Panel2DblClick},
    };
    for (const Entry &entry : Handlers) {
        if (entry.name == name)
            return entry.handler;
    }
    throw std::runtime_error("the window layout names an unknown handler " + std::string(name));
}

} // namespace mitoka::frontend
