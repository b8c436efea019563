// The native twin of the WebAssembly cores: the same binding, driven by a
// list of calls on standard input, so a test can hold its answers against
// the browser build's. One call a line: the function's name without its
// prefix, then its arguments, tab-separated; texts and bytes in hex,
// numbers in decimal. One answer a line: a number in decimal, a text or
// bytes in hex, "-" for none.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "web/binding.h"
#include "web/twin_calls.h"

namespace {

using Args = std::vector<std::string>;

// Two digits make one byte, so "e5b1" gives the bytes 0xe5 and 0xb1, and an empty field gives an
// empty text. Hex keeps tabs and line breaks inside a text from being taken for the protocol's
// separators.
std::string FromHex(const std::string& hex) {
  std::string bytes(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return bytes;
}

// Takes the size from the caller, so zero bytes inside a file or a number are written like any
// others.
std::string ToHex(const char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    // A negative char would give a negative index into kHex. As unsigned, 0xe5 splits into 14 and
    // 5 and is written "e5".
    const auto byte = static_cast<unsigned char>(bytes[i]);
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xf];
  }
  return hex;
}

// Measures up to the ending zero, so the pointer must not be null. An empty text gives an empty
// line, which differs from the "-" of a call without an answer.
std::string Text(const char* text) { return ToHex(text, std::char_traits<char>::length(text)); }
int Int(const std::string& text) { return std::atoi(text.c_str()); }

// Looked up by the first field of a line; the arguments count from 0 after it. at() throws when a
// line has too few, and further ones are ignored. Each text is turned into hex before its lambda
// returns, so a later call that spends the binding's pointer cannot change an answer.
const std::map<std::string, std::function<std::string(const Args&)>> kCalls = {
    {"open", [](const Args& a) { return std::to_string(sway_web_open(FromHex(a.at(0)).c_str())); }},
    {"close", [](const Args& a) { sway_web_close(Int(a.at(0))); return std::string("-"); }},
    {"startup_texts", [](const Args& a) { return Text(sway_web_startup_texts(Int(a.at(0)))); }},
    {"set_text",
     [](const Args& a) {
       // The strings made by FromHex live until the end of this statement, which covers the whole
       // call that reads their pointers.
       sway_web_set_text(Int(a.at(0)), FromHex(a.at(1)).c_str(), FromHex(a.at(2)).c_str());
       return std::string("-");
     }},
    {"choose_record",
     [](const Args& a) {
       // Kept in a variable because the call needs both its pointer and its length; the size is
       // not a field of the line.
       const std::string bytes = FromHex(a.at(2));
       return std::to_string(sway_web_choose_record(Int(a.at(0)), FromHex(a.at(1)).c_str(), bytes.data(),
                                                    static_cast<int>(bytes.size()), Int(a.at(3)), Int(a.at(4)),
                                                    std::strtod(a.at(5).c_str(), nullptr), Int(a.at(6))));
     }},
    {"natural_periods", [](const Args& a) { return std::to_string(sway_web_natural_periods(Int(a.at(0)))); }},
    {"run", [](const Args& a) { return std::to_string(sway_web_run(Int(a.at(0)), Int(a.at(1)), Int(a.at(2)))); }},
    {"message", [](const Args& a) { return Text(sway_web_message(Int(a.at(0)))); }},
    {"title", [](const Args& a) { return Text(sway_web_title(Int(a.at(0)))); }},
    {"message_in", [](const Args& a) { return Text(sway_web_message_in(Int(a.at(0)), Int(a.at(1)))); }},
    {"title_in", [](const Args& a) { return Text(sway_web_title_in(Int(a.at(0)), Int(a.at(1)))); }},
    {"set_language", [](const Args& a) { sway_web_set_language(Int(a.at(0))); return std::string("-"); }},
    {"display_texts", [](const Args& a) { return Text(sway_web_display_texts(Int(a.at(0)))); }},
    {"answer", [](const Args& a) { return Text(sway_web_answer(Int(a.at(0)))); }},
    {"set_exact", [](const Args& a) { sway_web_set_exact(Int(a.at(0)), Int(a.at(1))); return std::string("-"); }},
    {"compose_files",
     [](const Args& a) { return std::to_string(sway_web_compose_files(Int(a.at(0)), FromHex(a.at(1)).c_str())); }},
    {"file_name", [](const Args& a) { return Text(sway_web_file_name(Int(a.at(0)), Int(a.at(1)))); }},
    {"file_bytes",
     [](const Args& a) {
       // The size is asked before the pointer, because the binding's strings last only until the
       // session's next call.
       const int size = sway_web_file_size(Int(a.at(0)), Int(a.at(1)));
       return ToHex(sway_web_file_bytes(Int(a.at(0)), Int(a.at(1))), static_cast<std::size_t>(size));
     }},
    {"digest", [](const Args& a) { return Text(sway_web_digest(Int(a.at(0)))); }},
    {"set_animate", [](const Args& a) { sway_web_set_animate(Int(a.at(0)), Int(a.at(1))); return std::string("-"); }},
    {"timer_interval", [](const Args& a) { return std::to_string(sway_web_timer_interval(Int(a.at(0)))); }},
    {"period_texts", [](const Args& a) { return Text(sway_web_period_texts(Int(a.at(0)))); }},
    {"start_display", [](const Args& a) { return std::to_string(sway_web_start_display(Int(a.at(0)))); }},
    {"next_frame",
     [](const Args& a) { return Text(sway_web_next_frame(Int(a.at(0)), Int(a.at(1)), FromHex(a.at(2)).c_str())); }},
    {"preview_samples",
     [](const Args& a) {
       const auto count = static_cast<std::size_t>(sway_web_preview_sample_count(Int(a.at(0))));
       // Writes the numbers as they lie in memory, so a comparison covers every bit: three samples
       // are 24 bytes, or 48 hex digits. With the low byte first, 1.0 reads 000000000000f03f.
       return ToHex(reinterpret_cast<const char*>(sway_web_preview_samples(Int(a.at(0)))), count * sizeof(double));
     }},
    {"fit_number",
     [](const Args& a) { return Text(sway_web_fit_number(Int(a.at(0)), FromHex(a.at(1)).c_str(), Int(a.at(2)))); }},
    {"display_layout", [](const Args& a) { return Text(sway_web_display_layout(Int(a.at(0)))); }},
    {"preview_record",
     [](const Args& a) {
       // The scale, field 5, comes in hex here, as the text typed, whereas choose_record takes it
       // as a decimal number.
       const std::string bytes = FromHex(a.at(2));
       return Text(sway_web_preview_record(Int(a.at(0)), FromHex(a.at(1)).c_str(), bytes.data(),
                                           static_cast<int>(bytes.size()), Int(a.at(3)), Int(a.at(4)),
                                           FromHex(a.at(5)).c_str(), Int(a.at(6))));
     }},
};

}  // namespace

// Answers line by line until the input ends, then returns 0. Sessions opened by one line stay open
// for the lines after it.
int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    Args fields;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      // Without a further tab, tab is npos and the length stays larger than what is left, so
      // substr takes the rest. "run", 1, 4 and -1 parted by tabs give four fields, and a tab at
      // the end of the line gives a last, empty one, which is how an empty text is passed.
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    // The names in kCalls come first; only others are sought among the spectrum's calls. fields
    // holds at least one entry, even for an empty line, so front() is valid.
    const TwinCalls& calls = kCalls.count(fields.front()) ? kCalls : SpectrumTwinCalls();
    const auto call = calls.find(fields.front());
    if (call == calls.end()) {
      std::cerr << "unknown call: " << fields.front() << "\n";
      // Stops at the first unknown name, leaving the remaining lines unread, since answers are
      // matched to calls by their order.
      return 2;
    }
    // The name is dropped, so a.at(0) is the first argument. std::cin is tied to std::cout, so the
    // next read flushes this answer to a caller that waits for it.
    std::cout << call->second(Args(fields.begin() + 1, fields.end())) << "\n";
  }
  return 0;
}
