#include "PointFileWriter.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "data/PointFileReader.h"

namespace levels {
namespace {

std::string decimal(double value) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                             PointFileWriter::kDecimals)
                   .ptr;
    std::string text(buffer, end);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// What the reader makes of a written coordinate: the decimal read as a double, kept as a float.
float asRead(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<float>(value);
}

class Lines {
  public:
    void point(const Point& p) {
        std::string x = decimal(p.x), y = decimal(p.y);
        add(x + "\t" + y);
        file.points.emplace_back(asRead(x), asRead(y));
    }
    // `steps` more points one unit apart along x (`alongX`) or y, towards `sign`.
    void run(bool alongX, int sign, std::size_t steps) {
        engine::Vec2 at = file.points.back();
        float& moving = alongX ? at.x : at.y;
        for (std::size_t k = 0; k < steps; ++k) {
            moving += static_cast<float>(sign);
            file.points.push_back(at);
        }
        // The reader stops on the first point that reaches the target, so any target in the
        // last unit of the run ends it exactly there; the whole number there reads best.
        long target = static_cast<long>(sign > 0 ? std::floor(moving) : std::ceil(moving));
        add(std::string(alongX ? "x" : "y") + std::to_string(target));
    }
    PointFile take() { return std::move(file); }

  private:
    void add(const std::string& line) {
        if (!file.text.empty()) file.text += "\r\n";
        file.text += line;
    }
    PointFile file;
};

}  // namespace

PointFile PointFileWriter::write(const std::vector<PathSample>& samples) {
    Lines lines;
    for (std::size_t i = 0; i < samples.size();) {
        std::size_t end = i + 1;
        if (samples[i].axisLine >= 0) {
            while (end < samples.size() && samples[end].axisLine == samples[i].axisLine)
                ++end;
        }
        lines.point(samples[i].point);
        if (end - i >= 2) {
            const Point& a = samples[i].point;
            const Point& b = samples[i + 1].point;
            bool alongX = std::fabs(b.x - a.x) > std::fabs(b.y - a.y);
            double step = alongX ? b.x - a.x : b.y - a.y;
            lines.run(alongX, step > 0 ? 1 : -1, end - i - 1);
        }
        i = end;
    }
    PointFile file = lines.take();
    PointFileReader::Result read = PointFileReader::read(file.text);
    if (!read.fault.empty() || read.skippedLines != 0 || read.points != file.points) {
        throw std::runtime_error("the point file does not read back as written" +
                                 (read.fault.empty() ? "" : ": " + read.fault));
    }
    return file;
}

}  // namespace levels
