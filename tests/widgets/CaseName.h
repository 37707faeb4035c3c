#pragma once

#include <gtest/gtest.h>

#include <string>

/// Names each case of a parameterised test after its `name` member.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};
