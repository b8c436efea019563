/*
 * Writes a session's response spectrum as JSON text. sway_web_spectrum_open asks the session
 * through AskSpectrum and keeps the inputs it makes in a map under the session's number;
 * sway_web_spectrum computes from those kept inputs, so an open that was not refused has to come
 * first. Both build their answer with Field and the Put overloads in one string per session, so an
 * answer's pointer is spent once the next one for that session is begun.
 */
#include "web/binding_peak_response.h"

#include <charconv>
#include <cmath>
#include <map>
#include <ranges>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/peak_response/peak_response_view.h"
#include "common/text/decimal_chars.h"
#include "web/binding_sessions.h"

namespace {

// What a session's spectrum was opened on, and its last answer.
struct Opened {
  // True only after an open that was not refused. The open clears it first, so that after a
  // refusal sway_web_spectrum answers "" instead of computing from earlier inputs.
  bool ok = false;
  sway::SpectrumInputs inputs;
  std::string answer;
};

// A std::map leaves its entries in place when others are added, so opening one session does not
// move the answer another session's caller still points to.
std::map<int, Opened>& Spectra() {
  static std::map<int, Opened> spectra;
  return spectra;
}

void Text(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    // Where char is signed, the bytes of a UTF-8 letter beyond ASCII are negative and would pass
    // the test for control characters below; as unsigned they are copied unchanged.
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
  // A sign, 17 digits, a point and an exponent such as e-308 take 24 characters, so 40 leave room.
  char digits[40];
  const auto printed = sway::DecimalChars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
  // JSON has no word for infinity or NaN.
  if (!std::isfinite(value) || printed.ec != std::errc{}) {
    json += "null";
    return;
  }
  json.append(digits, printed.ptr);
}

// A std::string is a range as well; this plain overload wins over the list template, so a text is
// written in quotes and not as a list of characters.
void Put(std::string& json, const std::string& text) { Text(json, text); }
void Put(std::string& json, double value) { Number(json, value); }
void Put(std::string& json, bool value) { json += value ? "true" : "false"; }
// These two must be declared before the list template: its inner call would not find them later,
// since lookup by argument type searches the sway and std namespaces, not this one. Their bodies
// wait until Field exists.
void Put(std::string& json, const sway::SpectrumCurveView& curve);
void Put(std::string& json, const sway::SpectrumMarkerView& marker);

// A list of anything Put writes, lists of lists too.
template <std::ranges::range Items>
void Put(std::string& json, const Items& items) {
  json += '[';
  bool first = true;
  for (const auto& item : items) {
    // The comma goes before an item, not after it, so an empty list comes out as [].
    if (!first) json += ',';
    first = false;
    Put(json, item);
  }
  json += ']';
}

// "key":value, after a comma unless the object has just begun.
template <class Value>
void Field(std::string& json, const char* key, const Value& value) {
  // The text must already hold the opening brace. A value that ends in a brace is not mistaken for
  // one, because its closing quote comes last.
  if (json.back() != '{') json += ',';
  Text(json, key);
  json += ':';
  Put(json, value);
}

void Put(std::string& json, const sway::SpectrumCurveView& curve) {
  json += '{';
  Field(json, "damping", curve.damping);
  Field(json, "legend", curve.legend);
  Field(json, "values", curve.values);
  json += '}';
}

void Put(std::string& json, const sway::SpectrumMarkerView& marker) {
  json += '{';
  Field(json, "period", marker.period);
  Field(json, "value", marker.value);
  Field(json, "label", marker.label);
  json += '}';
}

// Splits at tabs and keeps empty fields: "2", tab, tab, "5" gives three fields, the middle one
// empty, and an empty text gives one empty field.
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
  // Returns before the map is indexed, which would create an entry for a session that does not
  // exist.
  if (!sway::web::AskSpectrum(session, ask)) return "";
  Opened& opened = Spectra()[session];
  opened.ok = false;
  // The building's own refusal comes first and keeps its message; the inputs are made only when it
  // passed.
  sway::Outcome outcome = ask.building;
  if (outcome) outcome = sway::MakeSpectrumInputs(ask.source, ask.typed, opened.inputs);
  std::string& json = opened.answer;
  json.assign(1, '{');
  Field(json, "refused", !outcome);
  if (!outcome) {
    Field(json, "message", outcome.message);
    Field(json, "title", outcome.title);
  } else {
    opened.ok = true;
    Field(json, "caption", opened.inputs.caption);
    Field(json, "dampings", opened.inputs.dampingTexts);
    Field(json, "floorTable", std::holds_alternative<sway::TwoMassBuilding>(opened.inputs.building));
    Field(json, "columns", sway::FloorTableColumns());
    Field(json, "rows", sway::FloorTableRows());
  }
  json += '}';
  return json.c_str();
}

const char* sway_web_spectrum(int session, int quantity, int gravity, const char* shortest, const char* longest,
                              const char* count, const char* dampings) {
  const auto found = Spectra().find(session);
  // The range is checked here because the cast to SpectrumQuantity below checks nothing.
  if (found == Spectra().end() || !found->second.ok || quantity < 0 || quantity > 3) return "";
  Opened& opened = found->second;
  // A null pointer counts as an empty text, since a std::string may not be built from null.
  sway::SpectrumSettingsTexts settings{shortest ? shortest : "", longest ? longest : "", count ? count : "",
                                       Fields(dampings ? dampings : "")};
  // One thread: a browser has no others, and the native twin answers as it does.
  const sway::SpectrumView view = sway::ComputeSpectrumView(
      opened.inputs, settings, static_cast<sway::SpectrumQuantity>(quantity), gravity != 0, 1);
  std::string& json = opened.answer;
  json.assign(1, '{');
  Field(json, "errors", view.errors);
  Field(json, "status", view.status);
  // With errors the object ends after errors and status, so a page has to look at errors before it
  // reads the other keys.
  if (view.errors.empty()) {
    Field(json, "title", view.title);
    Field(json, "valueAxis", view.valueAxis);
    Field(json, "unit", view.unit);
    Field(json, "accelerationUnit", view.accelerationUnit);
    Field(json, "accelerationUnitName", view.accelerationUnitName);
    Field(json, "periods", view.periods);
    Field(json, "curves", view.curves);
    Field(json, "note", view.note);
    Field(json, "markers", view.markers);
    Field(json, "building", view.building);
    Field(json, "floorTable", view.floorTable);
    // These three keys are left out altogether when there is no floor table or no marker.
    if (view.floorTable && !view.markers.empty()) {
      Field(json, "srss", view.estimates[0]);
      Field(json, "cqc", view.estimates[1]);
      Field(json, "cells", view.floorCells);
    }
  }
  json += '}';
  return json.c_str();
}

}  // extern "C"
