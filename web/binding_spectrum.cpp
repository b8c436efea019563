/*
 * Answers a page's spectrum calls with JSON built by hand in a string that each session's entry
 * owns. Opening stores the inputs made from the session's ground and building; computing looks
 * that entry up, runs the view on the stored inputs and overwrites the same string, so it depends
 * on an earlier open that succeeded. The writers only append: Key puts the comma and the name, and
 * the caller must follow it with exactly one value from Text, Number, List or a literal.
 */
#include "web/binding_spectrum.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/peak_response/spectrum_view.h"
#include "common/text/decimal_chars.h"
#include "web/binding_sessions.h"

namespace {

// What a session's spectrum was opened on, and its last answer.
struct Opened {
  // Set last in a successful open and cleared at the start of the next, so it vouches for inputs.
  bool ok = false;
  sway::SpectrumInputs inputs;
  std::string answer;
};

// Built on the first call and kept for the program's life. References into the map survive later
// insertions, which lets one session's answer stay readable while another is opened.
std::map<int, Opened>& Spectra() {
  static std::map<int, Opened> spectra;
  return spectra;
}

void Text(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    // The cast keeps bytes of 0x80 and above out of the control-character branch and keeps the
    // kHex index from going negative.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (byte < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xf];
    } else {
      json += c;
    }
  }
  json += '"';
}

// Seventeen digits: every bit, read back by any page.
void Number(std::string& json, double value) {
  // Room to spare: sign, 17 digits, point and a four-character exponent such as e-308 come to 24
  // characters.
  char digits[40];
  const auto printed = sway::DecimalChars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
  if (!std::isfinite(value) || printed.ec != std::errc{}) {
    json += "null";
    return;
  }
  // The end comes from printed.ptr, so the buffer needs no terminating zero.
  json.append(digits, printed.ptr);
}

// Calls write once for an item, between the commas it places itself; write has to append one whole
// JSON value to the same json. An empty list gives [].
template <class Items, class Write>
void List(std::string& json, const Items& items, Write write) {
  json += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) json += ',';
    first = false;
    write(item);
  }
  json += ']';
}

void Texts(std::string& json, const auto& texts) {
  List(json, texts, [&](const std::string& text) { Text(json, text); });
}
void Numbers(std::string& json, const auto& numbers) {
  List(json, numbers, [&](double value) { Number(json, value); });
}

// The comma hangs on the last character: after "{" there is none, after a finished value there is
// one. So json must already hold the object's opening brace, for nested objects too.
void Key(std::string& json, const char* key) {
  if (json.back() != '{') json += ',';
  Text(json, key);
  json += ':';
}

// Returns at least one field: "2\t5" gives "2" and "5", "2\t" gives "2" and "", and "" gives a
// single "".
std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = text.find('\t', start);
    fields.emplace_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

extern "C" {

const char* sway_web_spectrum_open(int session) {
  sway::web::SpectrumAsk ask;
  // Asked before the map is touched, since indexing it would create an entry for a number that has
  // no session.
  if (!sway::web::AskSpectrum(session, ask)) return "";
  Opened& opened = Spectra()[session];
  opened.ok = false;
  // A refusal of the building wins: the inputs are then not made, and its message and title are
  // the ones reported.
  sway::Outcome outcome = ask.building;
  if (outcome) outcome = sway::MakeSpectrumInputs(ask.source, ask.typed, opened.inputs);
  std::string& json = opened.answer;
  json = "{";
  Key(json, "refused");
  json += outcome ? "false" : "true";
  if (!outcome) {
    Key(json, "message");
    Text(json, outcome.message);
    Key(json, "title");
    Text(json, outcome.title);
  } else {
    opened.ok = true;
    Key(json, "caption");
    Text(json, opened.inputs.caption);
    Key(json, "dampings");
    Texts(json, opened.inputs.dampingTexts);
    Key(json, "floorTable");
    json += std::holds_alternative<sway::TwoMassBuilding>(opened.inputs.building) ? "true" : "false";
    Key(json, "columns");
    Texts(json, sway::FloorTableColumns());
    Key(json, "rows");
    Texts(json, sway::FloorTableRows());
  }
  json += '}';
  return json.c_str();
}

const char* sway_web_spectrum(int session, int quantity, int gravity, const char* shortest, const char* longest,
                              const char* count, const char* dampings) {
  const auto found = Spectra().find(session);
  // Uses find, not indexing, so a session never opened adds no entry; the quantity is checked
  // before it is cast to the enum.
  if (found == Spectra().end() || !found->second.ok || quantity < 0 || quantity > 3) return "";
  Opened& opened = found->second;
  // Null pointers become empty texts here, as a std::string or string_view must not be made from
  // null.
  sway::SpectrumSettingsTexts settings{shortest ? shortest : "", longest ? longest : "", count ? count : "",
                                       Fields(dampings ? dampings : "")};
  // One thread: a browser has no others, and the native twin answers as it does.
  const sway::SpectrumView view = sway::ComputeSpectrumView(
      opened.inputs, settings, static_cast<sway::SpectrumQuantity>(quantity), gravity != 0, 1);
  std::string& json = opened.answer;
  json = "{";
  Key(json, "errors");
  Texts(json, view.errors);
  Key(json, "status");
  Text(json, view.status);
  // When there are errors the object closes after errors and status, so a reader should look at
  // errors before it reaches for curves or periods.
  if (view.errors.empty()) {
    Key(json, "title");
    Text(json, view.title);
    Key(json, "valueAxis");
    Text(json, view.valueAxis);
    Key(json, "unit");
    Text(json, view.unit);
    Key(json, "accelerationUnit");
    Number(json, view.accelerationUnit);
    Key(json, "accelerationUnitName");
    Text(json, view.accelerationUnitName);
    Key(json, "periods");
    Numbers(json, view.periods);
    Key(json, "curves");
    // Each curve opens its own brace first, so Key's comma test starts afresh inside it, while
    // List places the commas between curves.
    List(json, view.curves, [&](const sway::SpectrumCurveView& curve) {
      json += '{';
      Key(json, "damping");
      Number(json, curve.damping);
      Key(json, "legend");
      Text(json, curve.legend);
      Key(json, "values");
      Numbers(json, curve.values);
      json += '}';
    });
    Key(json, "note");
    Text(json, view.note);
    Key(json, "markers");
    List(json, view.markers, [&](const sway::SpectrumMarkerView& marker) {
      json += '{';
      Key(json, "period");
      Number(json, marker.period);
      Key(json, "value");
      Number(json, marker.value);
      Key(json, "label");
      Text(json, marker.label);
      json += '}';
    });
    Key(json, "building");
    Texts(json, view.building);
    Key(json, "floorTable");
    json += view.floorTable ? "true" : "false";
    // Without markers the estimates and cells are left out even though floorTable was written as
    // true just above.
    if (view.floorTable && !view.markers.empty()) {
      Key(json, "srss");
      Numbers(json, view.estimates[0]);
      Key(json, "cqc");
      Numbers(json, view.estimates[1]);
      Key(json, "cells");
      List(json, view.floorCells, [&](const auto& cells) { Texts(json, cells); });
    }
  }
  json += '}';
  // The view ends with this call, but its texts and numbers have been copied into the entry's
  // answer, which the pointer refers to.
  return json.c_str();
}

}  // extern "C"
