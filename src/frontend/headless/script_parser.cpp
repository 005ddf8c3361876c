#include "frontend/headless/script_parser.h"

#include <algorithm>

#include "frontend/headless/script_host.h"
#include "host/charset.h"
#include "text/refusal.h"

namespace headless {

namespace {

struct Token {
  std::string value;  // unquoted and unescaped
  std::string raw;    // as written, for messages
  bool quoted = false;
  int line = 0;
};

[[nodiscard]] bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool fail(ScriptError& error, int line, const std::string& token, const std::string& message) {
  error.line = line;
  error.token = token;
  error.message = message;
  return false;
}

// Splits one line into tokens; a quoted text must close on its line.
[[nodiscard]] bool tokenize_line(std::string_view text, int line, std::vector<Token>& tokens,
                                 ScriptError& error) {
  size_t i = 0;
  while (i < text.size()) {
    if (is_blank(text[i])) {
      ++i;
      continue;
    }
    if (text[i] == '#') break;
    Token t;
    t.line = line;
    size_t start = i;
    if (text[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            t.value += text[i + 1];
            i += 2;
            continue;
          }
          std::string rest(text.substr(start));
          std::string escape(text.substr(i, i + 1 < text.size() ? 2 : 1));
          return fail(error, line, rest,
                      text::refusal("unknown escape {} in {} (only \\\" and \\\\)", escape, rest));
        }
        t.value += c;
        ++i;
      }
      t.raw = std::string(text.substr(start, i - start));
      if (!closed) return fail(error, line, t.raw, text::refusal("unterminated quote {}", t.raw));
      if (i < text.size() && !is_blank(text[i]) && text[i] != '#') {
        size_t end = i;
        while (end < text.size() && !is_blank(text[end]) && text[end] != '#') ++end;
        std::string whole(text.substr(start, end - start));
        return fail(error, line, whole, text::refusal("text after the closing quote in {}", whole));
      }
    } else {
      while (i < text.size() && !is_blank(text[i]) && text[i] != '#') ++i;
      t.raw = std::string(text.substr(start, i - start));
      if (t.raw.find('"') != std::string::npos)
        return fail(error, line, t.raw, text::refusal("stray quote in {}", t.raw));
      t.value = t.raw;
    }
    tokens.push_back(std::move(t));
  }
  return true;
}

[[nodiscard]] bool parse_dump(ScriptStep::Kind kind, const Token& command, const std::vector<Token>& tokens,
                              size_t& k, std::vector<ScriptStep>& steps, ScriptError& error) {
  if (k + 1 >= tokens.size() || tokens[k + 1].line != command.line)
    return fail(error, command.line, command.raw, text::refusal("missing FILE after {}", command.raw));
  const Token& file = tokens[++k];
  if (file.value.empty())
    return fail(error, file.line, file.raw, text::refusal("empty FILE after {}", command.raw));
  ScriptStep s;
  s.kind = kind;
  s.line = command.line;
  s.text = file.value;
  steps.push_back(std::move(s));
  return true;
}

// A quoted text as written between its quotes, which a message shows it in.
std::string_view as_written(const Token& t) {
  return std::string_view(t.raw).substr(1, t.raw.size() - 2);
}

[[nodiscard]] bool parse_text(const Token& t, std::vector<ScriptStep>& steps, ScriptError& error) {
  ScriptStep s;
  s.kind = ScriptStep::Kind::kText;
  s.line = t.line;
  // A character at a time, so that a long text costs its bytes and not a string per character.
  for (size_t i = 0; i < t.value.size();) {
    const size_t n =
        std::min(host::utf8_sequence_length(static_cast<unsigned char>(t.value[i])), t.value.size() - i);
    const std::vector<std::string> one = host::cp932_characters(std::string_view(t.value).substr(i, n));
    if (one.size() != 1 || one[0].empty())
      return fail(
          error, t.line, t.raw,
          text::refusal("invalid UTF-8 or a character without a Shift-JIS form in \"{}\"", as_written(t)));
    s.text += one[0];
    i += n;
  }
  for (char c : t.value) {
    // Only printable characters can be typed; keys such as TAB and RETURN have their own names.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
      return fail(error, t.line, t.raw, text::refusal("control character in \"{}\"", as_written(t)));
  }
  steps.push_back(std::move(s));
  return true;
}

// A key pressed at the N-th look without waiting: "NAME@N", N a number from 1 to 9999.
[[nodiscard]] bool split_poll_count(const Token& t, std::string& name, int& at_poll, ScriptError& error) {
  const size_t at = name.find('@');
  if (at == std::string::npos) return true;
  const std::string count = name.substr(at + 1);
  name.erase(at);
  bool digits = !count.empty() && count.size() <= 4 && count[0] != '0';
  for (char c : count) digits = digits && c >= '0' && c <= '9';
  if (!digits)
    return fail(error, t.line, t.raw, text::refusal("poll count after @ must be 1 to 9999 in {}", t.raw));
  at_poll = std::stoi(count);
  return true;
}

[[nodiscard]] bool parse_key(const Token& t, std::vector<ScriptStep>& steps, ScriptError& error) {
  static const std::string kShift = "SHIFT+", kCtrl = "CTRL+";
  ScriptStep s;
  s.line = t.line;
  std::string name = t.value;
  if (!split_poll_count(t, name, s.at_poll, error)) return false;
  std::string last_prefix;
  for (;;) {
    if (!s.shift && name.starts_with(kShift)) {
      s.shift = true;
      last_prefix = kShift;
      name.erase(0, kShift.size());
    } else if (!s.ctrl && name.starts_with(kCtrl)) {
      s.ctrl = true;
      last_prefix = kCtrl;
      name.erase(0, kCtrl.size());
    } else {
      break;
    }
  }
  if (last_prefix.empty() && s.at_poll == 0) {
    s.kind = ScriptStep::Kind::kMouseClick;
    if (name == "MOUSE-LEFT" || name == "MOUSE-RIGHT") {
      s.left = name == "MOUSE-LEFT";
      steps.push_back(std::move(s));
      return true;
    }
    s.kind = ScriptStep::Kind::kMouseMove;
    if (name == "MOUSE-UP" || name == "MOUSE-DOWN") {
      s.dy = name == "MOUSE-UP" ? -kMouseStepDots : kMouseStepDots;
      steps.push_back(std::move(s));
      return true;
    }
  }
  s.kind = ScriptStep::Kind::kKey;
  const std::optional<live::MachineKey> key = key_by_name(name);
  if (!key) {
    if (last_prefix.empty()) return fail(error, t.line, t.raw, text::refusal("unknown token {}", t.raw));
    return fail(error, t.line, t.raw,
                last_prefix == kShift ? text::refusal("unknown key after SHIFT+ in {}", t.raw)
                                      : text::refusal("unknown key after CTRL+ in {}", t.raw));
  }
  s.scan = key->scan;
  s.code = key->code;
  steps.push_back(std::move(s));
  return true;
}

}  // namespace

bool parse_script(std::string_view script, std::vector<ScriptStep>& steps, ScriptError& error) {
  std::vector<Token> tokens;
  int line = 1;
  for (size_t start = 0; start <= script.size(); ++line) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    if (!tokenize_line(script.substr(start, end - start), line, tokens, error)) return false;
    start = end + 1;
  }
  for (size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    bool ok;
    if (t.quoted)
      ok = parse_text(t, steps, error);
    else if (t.value == "snap")
      ok = parse_dump(ScriptStep::Kind::kSnap, t, tokens, k, steps, error);
    else if (t.value == "text")
      ok = parse_dump(ScriptStep::Kind::kTextDump, t, tokens, k, steps, error);
    else if (t.value == "attrs")
      ok = parse_dump(ScriptStep::Kind::kAttrDump, t, tokens, k, steps, error);
    else
      ok = parse_key(t, steps, error);
    if (!ok) return false;
  }
  return true;
}

std::string describe_script_error(const ScriptError& error) {
  return "script:" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace headless
