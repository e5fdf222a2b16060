#pragma once
// What every text node offers: its text.
#include <string>

namespace e2d {

class LabelProtocol {
public:
    virtual ~LabelProtocol() {}
    virtual void setString(const std::string& label) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace e2d
