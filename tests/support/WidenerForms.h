#pragma once

#include "engine/StereoWidener.h"

#include <array>

// The forms of the width engine, for tests and benchmarks that run each form
// this machine has in one program.
namespace WidenerForms
{
using Form = KestrovaDSP::StereoWidener::Form;

inline constexpr std::array<Form, 3> kAll { Form::perSample, Form::twoLane, Form::fourLane };

inline bool runsHere (Form form)
{
    using KestrovaDSP::StereoWidener;
    return StereoWidener::choose (form, StereoWidener::cpuHasAvx2()) == form;
}

inline const char* nameOf (Form form)
{
    switch (form)
    {
        case Form::perSample:
            return "perSample";
        case Form::twoLane:
            return "twoLane";
        case Form::fourLane:
            return "fourLane";
    }

    return "";
}
} // namespace WidenerForms
