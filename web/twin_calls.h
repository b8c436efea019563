// Calls of the native twin defined beside twin.cpp (the spectrum's), in the
// same line protocol: texts in hex, numbers in decimal.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

using TwinCalls = std::map<std::string, std::function<std::string(const std::vector<std::string>&)>>;

const TwinCalls& SpectrumTwinCalls();
