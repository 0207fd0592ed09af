/*
 * Turns layout text into a tree of objects with a recursive-descent parser that looks one token
 * ahead. Advance scans the next token into the token fields; Object and Value inspect it, store
 * what they need and move on. The constructor loads the first token, so a grammar method starts
 * with its own first token current and returns with the one after its last. The first deviation
 * throws ELayoutError, so a partial tree is never returned.
 */
#include "vcl/LayoutReader.h"

#include <charconv>
#include <set>

#include "vcl/LayoutError.h"

namespace vcl {
namespace {

// Deeper nesting than any real window has; it keeps hostile input from exhausting the stack.
constexpr int MaxDepth = 32;

enum class Token {
  End,
  Identifier,
  Number,
  String,
  Equals,
  OpenBrace,
  CloseBrace,
  OpenBracket,
  CloseBracket,
  Comma
};

std::string_view Describe(Token token) {
  switch (token) {
    case Token::End:
      return "the end of the text";
    case Token::Identifier:
      return "a name";
    case Token::Number:
      return "a number";
    case Token::String:
      return "a string";
    case Token::Equals:
      return "\"=\"";
    case Token::OpenBrace:
      return "\"{\"";
    case Token::CloseBrace:
      return "\"}\"";
    case Token::OpenBracket:
      return "\"[\"";
    case Token::CloseBracket:
      return "\"]\"";
    case Token::Comma:
      return "\",\"";
  }
  return "?";
}

bool IsIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentifierPart(char c) {
  return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not well formed.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  unsigned minimum = 0;
  unsigned code = 0;
  if (lead < 0x80) {
    return 1;
  }
  // The high bits of the lead byte give the length and its low bits begin the code point. The
  // minimum is the smallest code point that needs this many bytes; the last check uses it to
  // refuse overlong forms.
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2, minimum = 0x80, code = lead & 0x1FU;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3, minimum = 0x800, code = lead & 0x0FU;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4, minimum = 0x10000, code = lead & 0x07U;
  } else {
    return 0;
  }
  if (i + length > text.size()) {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0U) != 0x80U) {
      return 0;
    }
    code = (code << 6U) | (next & 0x3FU);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // A correct bit pattern is not enough. C0 80 decodes to 0, below the minimum of 0x80, and gives
  // 0; E2 82 AC decodes to 0x20AC and gives 3.
  return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) { Advance(); }

  LayoutObject Document() {
    if (token_ != Token::Identifier) {
      FailAtToken("expected the class name of the window");
    }
    LayoutObject root = Object(0);
    // Just one top-level object is allowed; blanks and comments may follow it, since Advance has
    // already skipped them.
    if (token_ != Token::End) {
      FailAtToken("expected the end of the text after the window, found " +
                  std::string(Describe(token_)));
    }
    return root;
  }

 private:
  LayoutObject Object(int depth) {
    // The root has depth 0, so depth 32 is still accepted and 33 is refused. Values share this
    // count: a property's value lies one level below its object.
    if (depth > MaxDepth) {
      FailAtToken("objects nested too deeply");
    }
    LayoutObject object;
    object.Pos = tokenPos_;
    object.ClassName = ExpectIdentifier("a class name");
    object.Name = ExpectIdentifier("an object name");
    Expect(Token::OpenBrace);
    std::set<std::string, std::less<>> seen;
    while (token_ != Token::CloseBrace) {
      // This also catches an object that is never closed: the end of the text is neither a closing
      // brace nor a name, so the loop fails instead of running on.
      if (token_ != Token::Identifier) {
        FailAtToken("expected a property or an object, found " + std::string(Describe(token_)));
      }
      // One name then "=" is a property; two names are a nested object.
      const SourcePos pos = tokenPos_;
      // Copied before Advance, which clears or replaces tokenText_.
      std::string name = tokenText_;
      Advance();
      if (token_ == Token::Equals) {
        if (!seen.insert(name).second) {
          FailAt(pos, "property \"" + name + "\" is set twice");
        }
        Advance();
        object.Properties.push_back({std::move(name), pos, Value(depth + 1)});
      } else {
        // With "TPanel Panel1 {", name holds TPanel and Panel1 is already current. Rewinding makes
        // TPanel current again and keeps Panel1 aside, so Object reads both in order. With "Left
        // 5" the same path ends in Object's complaint that an object name was expected.
        Rewind(pos, std::move(name));
        object.Children.push_back(Object(depth + 1));
      }
    }
    Advance();
    return object;
  }

  LayoutValue Value(int depth) {
    if (depth > MaxDepth) {
      FailAtToken("values nested too deeply");
    }
    LayoutValue value;
    value.pos = tokenPos_;
    switch (token_) {
      case Token::Number:
        value.kind = LayoutValue::Kind::Number;
        value.number = tokenNumber_;
        Advance();
        break;
      case Token::String:
        value.kind = LayoutValue::Kind::String;
        value.text = tokenText_;
        Advance();
        break;
      case Token::Identifier:
        value.kind = LayoutValue::Kind::Identifier;
        value.text = tokenText_;
        Advance();
        break;
      case Token::OpenBracket:
        value.kind = LayoutValue::Kind::Set;
        Advance();
        while (token_ != Token::CloseBracket) {
          // A comma is required before each member but the first. So [] is an empty set, and [a,]
          // fails because a member has to follow the comma. Repeated members are kept as written.
          if (!value.items.empty()) {
            Expect(Token::Comma);
          }
          value.items.push_back(ExpectIdentifier("a set member"));
        }
        Advance();
        break;
      case Token::OpenBrace: {
        value.kind = LayoutValue::Kind::Group;
        Advance();
        // Settings need no separator between them. The names seen belong to this one group, so a
        // nested group may use the same names again.
        std::set<std::string, std::less<>> seen;
        while (token_ != Token::CloseBrace) {
          const SourcePos pos = tokenPos_;
          std::string name = ExpectIdentifier("a setting name");
          if (!seen.insert(name).second) {
            FailAt(pos, "setting \"" + name + "\" is given twice");
          }
          Expect(Token::Equals);
          value.group.push_back({std::move(name), pos, Value(depth + 1)});
        }
        Advance();
        break;
      }
      default:
        FailAtToken("expected a value, found " + std::string(Describe(token_)));
    }
    return value;
  }

  std::string ExpectIdentifier(std::string_view what) {
    if (token_ != Token::Identifier) {
      FailAtToken("expected " + std::string(what) + ", found " + std::string(Describe(token_)));
    }
    // Moving the text out is harmless, because Advance gives tokenText_ a new content right away.
    std::string name = std::move(tokenText_);
    Advance();
    return name;
  }

  void Expect(Token wanted) {
    if (token_ != wanted) {
      FailAtToken("expected " + std::string(Describe(wanted)) + ", found " +
                  std::string(Describe(token_)));
    }
    Advance();
  }

  // Steps back to an identifier just read, so that it can be read again as a class name.
  void Rewind(SourcePos pos, std::string name) {
    // There is room for one token, so an Advance has to come between two calls. The scan position
    // stays where it is: the token kept here was already read and is handed out again without a
    // second scan.
    pushedBack_ = true;
    pushedPos_ = tokenPos_;
    pushedToken_ = token_;
    pushedText_ = std::move(tokenText_);
    pushedNumber_ = tokenNumber_;
    token_ = Token::Identifier;
    tokenPos_ = pos;
    tokenText_ = std::move(name);
  }

  void Advance() {
    // A token kept by Rewind comes before any further text.
    if (pushedBack_) {
      pushedBack_ = false;
      token_ = pushedToken_;
      tokenPos_ = pushedPos_;
      tokenText_ = std::move(pushedText_);
      tokenNumber_ = pushedNumber_;
      return;
    }
    SkipBlanksAndComments();
    // Taken after the blanks, so that errors point at the first character of the token.
    tokenPos_ = Here();
    tokenText_.clear();
    if (at_ >= text_.size()) {
      token_ = Token::End;
      return;
    }
    const char c = text_[at_];
    switch (c) {
      case '=':
        Single(Token::Equals);
        return;
      case '{':
        Single(Token::OpenBrace);
        return;
      case '}':
        Single(Token::CloseBrace);
        return;
      case '[':
        Single(Token::OpenBracket);
        return;
      case ']':
        Single(Token::CloseBracket);
        return;
      case ',':
        Single(Token::Comma);
        return;
      case '"':
        ReadString();
        return;
      default:
        break;
    }
    if (IsIdentifierStart(c)) {
      const std::size_t start = at_;
      while (at_ < text_.size() && IsIdentifierPart(text_[at_])) {
        Step();
      }
      token_ = Token::Identifier;
      tokenText_ = std::string(text_.substr(start, at_ - start));
      return;
    }
    // A minus sign belongs to a number only when a digit follows directly; "- 5" is reported as an
    // unexpected character.
    if (IsDigit(c) || (c == '-' && at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]))) {
      ReadNumber();
      return;
    }
    // Only printable ASCII is quoted in the message; a control character or a byte of a longer
    // UTF-8 sequence is reported without showing it.
    Fail(c >= 0x20 && c < 0x7F ? "unexpected character '" + std::string(1, c) + "'"
                               : "unexpected byte");
  }

  void Single(Token token) {
    token_ = token;
    Step();
  }

  void ReadNumber() {
    const std::size_t start = at_;
    if (text_[at_] == '-') {
      Step();
    }
    while (at_ < text_.size() && IsDigit(text_[at_])) {
      Step();
    }
    // Refuses 12px as a whole instead of splitting it into a number and a name.
    if (at_ < text_.size() && IsIdentifierPart(text_[at_])) {
      Fail("malformed number");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    const auto [end, error] = std::from_chars(first, last, tokenNumber_);
    // The characters are known to be digits after an optional minus, so a failure means that the
    // value does not fit in 64 bits, as with 9223372036854775808. The error points at the start of
    // the number.
    if (error != std::errc{} || end != last) {
      FailAt(tokenPos_, "number out of range");
    }
    token_ = Token::Number;
  }

  void ReadString() {
    Step();  // opening quote
    std::string value;
    for (;;) {
      // Strings cannot span lines. The error points at the opening quote, not at the line end
      // where the scan stopped.
      if (at_ >= text_.size() || text_[at_] == '\n' || text_[at_] == '\r') {
        FailAt(tokenPos_, "string not closed on its line");
      }
      const char c = text_[at_];
      if (c == '"') {
        Step();
        break;
      }
      if (c == '\\') {
        Step();
        if (at_ >= text_.size()) {
          FailAt(tokenPos_, "string not closed on its line");
        }
        switch (text_[at_]) {
          case '"':
            value += '"';
            break;
          case '\\':
            value += '\\';
            break;
          case 'n':
            value += '\n';
            break;
          case 'r':
            value += '\r';
            break;
          case 't':
            value += '\t';
            break;
          default:
            Fail("unknown escape in string");
        }
        // Passes the escape letter; the backslash was passed before the switch.
        Step();
        continue;
      }
      // A raw tab ends up here too: inside a string it has to be written as \t.
      if (static_cast<unsigned char>(c) < 0x20) {
        Fail("control character in string");
      }
      const std::size_t length = Utf8Length(text_, at_);
      if (length == 0) {
        Fail("string is not valid UTF-8");
      }
      value.append(text_.substr(at_, length));
      for (std::size_t k = 0; k < length; ++k) {
        ++at_;
      }
      ++column_;  // a character is one column, however many bytes it takes
    }
    token_ = Token::String;
    tokenText_ = std::move(value);
  }

  void SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      // Stops in front of the line break, so that the outer loop passes it through Step and the
      // line is counted. A # inside a string never gets here, since ReadString consumes the whole
      // string.
      if (c == '#') {
        while (at_ < text_.size() && text_[at_] != '\n') {
          Step();
        }
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Step();
      } else {
        break;
      }
    }
  }

  // Needs a character at at_; callers check for the end first. Lines are counted at \n alone, so
  // \r\n makes one new line.
  void Step() {
    if (text_[at_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++at_;
  }

  [[nodiscard]] SourcePos Here() const { return {line_, column_}; }
  [[noreturn]] void FailAtToken(const std::string& problem) const { FailAt(tokenPos_, problem); }
  [[noreturn]] void Fail(const std::string& problem) const { FailAt(Here(), problem); }
  [[noreturn]] static void FailAt(SourcePos pos, const std::string& problem) {
    throw ELayoutError(pos.Line, pos.Column, problem);
  }

  // Only a view, so the text has to stay alive during parsing. Names and strings are copied into
  // the result, which does not depend on it afterwards.
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int column_ = 1;

  // The current token. Its text and number mean something only for the kinds that carry them; the
  // number keeps its last value through other tokens.
  Token token_ = Token::End;
  SourcePos tokenPos_;
  std::string tokenText_;
  std::int64_t tokenNumber_ = 0;

  // The token set aside by Rewind, valid only while pushedBack_ is true.
  bool pushedBack_ = false;
  Token pushedToken_ = Token::End;
  SourcePos pushedPos_;
  std::string pushedText_;
  std::int64_t pushedNumber_ = 0;
};

}  // namespace

LayoutObject ReadLayout(std::string_view text) {
  return Parser(text).Document();
}

}  // namespace vcl
