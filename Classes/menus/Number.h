#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "menus/NumberSeries.h"

/// How `Number::convert` lays the digits out. Only 1 is used: equal cells of the mean digit
/// width; with any other value the digits stay at the container's origin.
enum _gravity { GRAVITY_LEFT = 0, GRAVITY_CENTER = 1, GRAVITY_RIGHT = 2 };

/// The registry of picture-digit series, by name ("number_4", "number_6", "number_7",
/// "number_8"), and the builder of numerals from them.
class Number final {
  public:
    /// The process-wide registry, created on first use.
    static Number* getInstance();

    /// Registers the digits `framePattern` % (`first` + d) under `name`, replacing a series of
    /// that name.
    virtual bool loadNumber(const char* name, const char* framePattern, int first);
    virtual bool init();

    /// A new container node (autoreleased, anchor (0, 0), at the origin) showing `value` in
    /// the digits of the series `name`; its children are the digits, units first. A negative
    /// value shows as 0 and an unknown series as an empty node, each with a log line.
    engine::Node* convert(const char* name, int value, _gravity gravity);

    /// The series registered under `name`, or null.
    NumberSeries* getSeries(const std::string& name) const;

    static Number* sharedNumber;

  private:
    std::unordered_map<std::string, engine::RefPtr<NumberSeries>> _series;
};
