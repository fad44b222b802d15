// The plain text forms the developer tools print their values in: reals in
// their shortest form ("3", "0.25"), vectors in parentheses and lists in
// square brackets, parts separated by a comma and a blank ("(12, 40)",
// "[0.43, 12.3]").
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace velmora::formato {

std::string real(double v);
// A single-precision value in the shortest text that reads back as that float.
std::string real(float v);
std::string vec(glm::ivec2 v);
std::string vec(glm::vec2 v);
std::string vec(glm::vec3 v);
std::string lista(const std::vector<double>& v);
// A number of a tool's argument or file; `si_no` when the text is not one.
double leer_real(std::string_view texto, double si_no);
long long leer_entero(std::string_view texto, long long si_no);

// `v` rounded to the nearest multiple of `paso` (0.01 gives two decimals at most).
double redondear(double v, double paso);

}  // namespace velmora::formato
