/*
 * Runs the TOML parser over documents held in the tests and judges most of the outcome through one
 * compact string. Two parameterized suites carry the syntax rules: accepted documents are parsed,
 * rendered by dump and compared with the expected text, while refused ones need only fail. The
 * tests after them look at what that string can't show: error positions, how tables came to be,
 * nesting limits and lookup in big tables. The last ones read whole manifests. A result's value is
 * read once it is known to be ok, and its error once it is known not to be.
 */
#include "platform/toml.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace zarvo::toml {
namespace {

// Renders text so that control characters are visible and the quotes are unambiguous. Bytes from
// 0x80 up pass through unchanged, so é stays the two bytes C3 A9 in an expected dump.
std::string quote_text(std::string_view text) {
  std::string out = "\"";
  // The unsigned type matters: where char is signed, a UTF-8 byte such as 0xC3 would be negative,
  // fall under the c < 0x20 test and be escaped.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      static constexpr char hex[] = "0123456789ABCDEF";
      // Control characters take two hex digits, including those with a short TOML escape. A
      // newline is 0x0A: 10 >> 4 picks '0' and 10 & 15 picks 'A', giving \x0A, the form the
      // expected strings use.
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Tells whether dump may print a key without quotes: it must be non-empty and made of letters,
// digits, underscores and hyphens.
bool bare(std::string_view key) {
  // The loop below would accept an empty key, and the dump would then show =5 where the
  // quoted_keys case expects ""=5.
  if (key.empty()) return false;
  for (char c : key) {
    // The cast is required because isalnum is undefined for negative values other than EOF, and
    // bytes of a non-ASCII key can be negative as plain char.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  }
  return true;
}

// A compact rendering: strings quoted, floats as "f:" and the shortest text,
// dates and times tagged by kind, tables as {k=v,…} in key order.
std::string dump(const Value& value) {
  // The switch has no default, so a compiler that checks enum switches can point out a new Type
  // that lacks a rendering.
  switch (value.type()) {
    case Type::String: return quote_text(value.text());
    // The base and the underscores of the source are gone by now: 0o755 shows as 493, and 1_000 as
    // 1000.
    case Type::Integer: return std::to_string(value.as_integer());
    case Type::Float: {
      double f = value.as_float();
      // NaN is spelled by hand and its sign read with signbit, since no comparison can reveal it.
      // The special_floats case needs nan and -nan to stay distinct.
      if (std::isnan(f)) return std::signbit(f) ? "f:-nan" : "f:nan";
      // The shortest text of a double takes at most 24 characters, so the buffer can't run out and
      // the error code of to_chars isn't consulted.
      char buffer[64];
      // Without a precision, to_chars gives the shortest text that reads back as the same double:
      // 1.0 becomes "1" and 1e06 becomes "1e+06". It writes no terminator, so the string is built
      // from the returned end.
      auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
      return "f:" + std::string(buffer, end);
    }
    case Type::Boolean: return value.as_bool() ? "true" : "false";
    // Dates and times show the text the value holds, and the expected dumps keep the source
    // spelling: a space or lower-case t as separator, a lower-case z, absent seconds. A parser
    // that normalized them would fail these cases.
    case Type::OffsetDateTime: return "odt:" + value.text();
    case Type::LocalDateTime: return "ldt:" + value.text();
    case Type::LocalDate: return "ld:" + value.text();
    case Type::LocalTime: return "lt:" + value.text();
    case Type::Array: {
      std::string out = "[";
      for (const Value& item : value.items()) {
        // The opening bracket makes the size 1, so the first item gets no comma. A rendered item
        // is never empty, hence the size is above 1 for the items after it.
        if (out.size() > 1) out += ',';
        out += dump(item);
      }
      return out + "]";
    }
    case Type::Table: {
      std::string out = "{";
      // Entries appear in the order in which their keys first occur, not sorted:
      // tables_out_of_order expects fruit before animal although animal is completed earlier.
      for (const Entry& entry : value.as_table().entries()) {
        if (out.size() > 1) out += ',';
        // Quoting keeps one key with a dot in it apart from nesting. site."google.com" must show
        // as {"google.com"=true}, not as a table google holding com.
        out += (bare(entry.key) ? entry.key : quote_text(entry.key)) + "=" + dump(entry.value);
      }
      return out + "}";
    }
  }
  return "?";
}

// One accepted document together with the exact text that dump must give for it.
struct ValidCase {
  // Also becomes the test's name through the generator at the end of the suite, so it must be
  // unique there and, as GoogleTest requires, hold only letters, digits and underscores.
  const char* name;
  std::string_view document;
  const char* dump;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class TomlValid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(TomlValid, ReadsTheDocument) {
  auto parsed = parse(GetParam().document);
  // The streamed operands are evaluated only when the assertion fails, so error() is touched only
  // on a result that has one.
  ASSERT_TRUE(parsed.ok()) << GetParam().name << ": line " << parsed.error().line << ", column "
                           << parsed.error().column << ": " << parsed.error().message;
  // Comparing the whole rendering also catches surplus keys, a changed order and a wrong type: the
  // integer 1 shows as 1, but the float 1.0 as f:1.
  EXPECT_EQ(dump(parsed.value()), GetParam().dump) << GetParam().name;
}

// Rows are grouped by the part of the syntax they use. Some literals are split in two because a
// C++ hex escape swallows all hex digits that follow: "\xBF" directly before "a = 1" would be read
// as one escape, BFa. In integer_limits, 21 octal sevens are 63 one-bits, thus
// 9223372036854775807. The tiny_floats row fixes that underflow is accepted and keeps its sign,
// 1e-400 becoming 0 and -1e-400 becoming -0, whereas a float too large is refused in the other
// suite.
INSTANTIATE_TEST_SUITE_P(
    Toml, TomlValid,
    ::testing::Values(
        // Document shape.
        ValidCase{"empty", "", "{}"}, ValidCase{"blank_and_comments", "\n  # only a comment\n\t\n#\n", "{}"},
        ValidCase{"byte_order_mark",
                  "\xEF\xBB\xBF"
                  "a = 1\n",
                  "{a=1}"},
        ValidCase{"crlf", "a = 1\r\n# c\r\n[t]\r\nb = 'x'\r\n", "{a=1,t={b=\"x\"}}"},
        ValidCase{"no_final_newline", "a = 1 # c", "{a=1}"}, ValidCase{"tabs", "\ta\t=\t1\t#\tc\n", "{a=1}"},
        ValidCase{"comment_characters", "# \xC3\xA9 \t \"'[]{}=#\na = 1\n", "{a=1}"},
        // Keys.
        ValidCase{"bare_keys", "key = 1\nbare_key = 2\nbare-key = 3\n1234 = 4\n- = 5\ntrue = 6\n",
                  "{key=1,bare_key=2,bare-key=3,1234=4,-=5,true=6}"},
        ValidCase{"quoted_keys",
                  "\"127.0.0.1\" = 1\n\"a b\" = 2\n'quoted \"value\"' = 3\n\"\\u00e9\" = 4\n\"\" = 5\n",
                  "{\"127.0.0.1\"=1,\"a b\"=2,\"quoted \\\"value\\\"\"=3,\"\xC3\xA9\"=4,\"\"=5}"},
        ValidCase{"dotted_keys",
                  "name = 'Orange'\nphysical.color = 'orange'\nphysical . shape = 'round'\n"
                  "site.\"google.com\" = true\n",
                  "{name=\"Orange\",physical={color=\"orange\",shape=\"round\"},site={\"google.com\"=true}}"},
        ValidCase{"float_like_key", "3.14159 = 'pi'\n", "{3={14159=\"pi\"}}"},
        ValidCase{"bare_and_quoted_same_table", "a.b = 1\n\"a\".c = 2\n", "{a={b=1,c=2}}"},
        // Strings.
        ValidCase{"basic_escapes", R"(s = "\b\t\n\f\r\"\\\u00E9\U0001F600/")",
                  "{s=\"\\x08\\x09\\x0A\\x0C\\x0D\\\"\\\\\xC3\xA9\xF0\x9F\x98\x80/\"}"},
        ValidCase{"escape_e_and_x", R"(s = "\e[0m\x41\xe9")", "{s=\"\\x1B[0mA\xC3\xA9\"}"},
        ValidCase{"tab_and_unicode_in_strings", "s = \"a\tb \xE2\x82\xAC\"\nt = 'c\td'\n",
                  "{s=\"a\\x09b \xE2\x82\xAC\",t=\"c\\x09d\"}"},
        ValidCase{"literal_strings", R"(p = 'C:\Users\nodejs\templates'
q = '<\i\c*\s*>'
)",
                  R"({p="C:\\Users\\nodejs\\templates",q="<\\i\\c*\\s*>"})"},
        ValidCase{"multiline_basic", "s = \"\"\"\nRoses are red\nViolets are blue\"\"\"\n",
                  "{s=\"Roses are red\\x0AViolets are blue\"}"},
        ValidCase{"multiline_basic_crlf", "s = \"\"\"\r\none\r\ntwo\"\"\"\r\n", "{s=\"one\\x0Atwo\"}"},
        ValidCase{"line_ending_backslash",
                  "s = \"\"\"\nThe quick brown \\\n\n\n  fox jumps \\   \n    over\\\n\"\"\"\n",
                  "{s=\"The quick brown fox jumps over\"}"},
        ValidCase{"multiline_quotes",
                  "a = \"\"\"Here are two quotation marks: \"\". Simple enough.\"\"\"\n"
                  "b = \"\"\"Here are fifteen: \"\"\\\"\"\"\\\"\"\"\\\"\"\"\\\"\"\"\\\".\"\"\"\n"
                  "c = \"\"\"\"This,\" she said, \"is just a pointless statement.\"\"\"\"\n"
                  "d = \"\"\"\"\"\"\n",
                  "{a=\"Here are two quotation marks: \\\"\\\". Simple enough.\","
                  "b=\"Here are fifteen: \\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\"\\\".\","
                  "c=\"\\\"This,\\\" she said, \\\"is just a pointless statement.\\\"\","
                  "d=\"\"}"},
        ValidCase{"multiline_literal",
                  "r = '''I [dw]on't need \\d{2} apples'''\n"
                  "l = '''\nThe first newline is\ntrimmed in raw strings.\n'''\n"
                  "q = ''''That,' she said, 'is still pointless.''''\n"
                  "e = ''''''\n",
                  "{r=\"I [dw]on't need \\\\d{2} apples\","
                  "l=\"The first newline is\\x0Atrimmed in raw strings.\\x0A\","
                  "q=\"'That,' she said, 'is still pointless.'\",e=\"\"}"},
        // Numbers.
        ValidCase{"integers",
                  "a = +99\nb = 42\nc = 0\nd = -17\ne = -0\nf = +0\ng = 1_000\nh = 5_349_221\n"
                  "i = 1_2_3_4_5\n",
                  "{a=99,b=42,c=0,d=-17,e=0,f=0,g=1000,h=5349221,i=12345}"},
        ValidCase{"prefixed_integers",
                  "a = 0xDEADBEEF\nb = 0xdead_beef\nc = 0x00ff\nd = 0o01234567\ne = 0o755\n"
                  "f = 0b11010110\ng = 0b0\n",
                  "{a=3735928559,b=3735928559,c=255,d=342391,e=493,f=214,g=0}"},
        ValidCase{"integer_limits",
                  "max = 9223372036854775807\nmin = -9223372036854775808\nhex = 0x7FFFFFFFFFFFFFFF\n"
                  "oct = 0o777777777777777777777\n",
                  "{max=9223372036854775807,min=-9223372036854775808,hex=9223372036854775807,"
                  "oct=9223372036854775807}"},
        ValidCase{"floats",
                  "a = +1.0\nb = 3.1415\nc = -0.01\nd = 5e+22\ne = 1e06\nf = -2E-2\ng = 6.626e-34\n"
                  "h = 224_617.445_991_228\ni = 0.0\nj = -0.0\nk = 1e1_0\nl = 0e0\n",
                  "{a=f:1,b=f:3.1415,c=f:-0.01,d=f:5e+22,e=f:1e+06,f=f:-0.02,g=f:6.626e-34,"
                  "h=f:224617.445991228,i=f:0,j=f:-0,k=f:1e+10,l=f:0}"},
        ValidCase{"special_floats", "a = inf\nb = +inf\nc = -inf\nd = nan\ne = +nan\nf = -nan\n",
                  "{a=f:inf,b=f:inf,c=f:-inf,d=f:nan,e=f:nan,f=f:-nan}"},
        ValidCase{"tiny_floats", "a = 1e-400\nb = -1e-400\n", "{a=f:0,b=f:-0}"},
        ValidCase{"booleans", "t = true\nf = false\n", "{t=true,f=false}"},
        // Dates and times.
        ValidCase{"offset_datetimes",
                  "a = 1979-05-27T07:32:00Z\nb = 1979-05-27T00:32:00-07:00\n"
                  "c = 1979-05-27T00:32:00.999999-07:00\nd = 1979-05-27 07:32:00Z\n"
                  "e = 1979-05-27t07:32:00z\nf = 1979-05-27T07:32:00+23:59\n",
                  "{a=odt:1979-05-27T07:32:00Z,b=odt:1979-05-27T00:32:00-07:00,"
                  "c=odt:1979-05-27T00:32:00.999999-07:00,d=odt:1979-05-27 07:32:00Z,"
                  "e=odt:1979-05-27t07:32:00z,f=odt:1979-05-27T07:32:00+23:59}"},
        ValidCase{"local_dates_and_times",
                  "a = 1979-05-27T07:32:00\nb = 1979-05-27T00:32:00.999999\nc = 1979-05-27\n"
                  "d = 07:32:00\ne = 00:32:00.999999\nf = 1979-05-27 # a date, then a comment\n",
                  "{a=ldt:1979-05-27T07:32:00,b=ldt:1979-05-27T00:32:00.999999,c=ld:1979-05-27,"
                  "d=lt:07:32:00,e=lt:00:32:00.999999,f=ld:1979-05-27}"},
        ValidCase{"times_without_seconds",
                  "a = 1979-05-27T07:32Z\nb = 1979-05-27T07:32-07:00\nc = 1979-05-27 07:32\n"
                  "d = 07:32\n",
                  "{a=odt:1979-05-27T07:32Z,b=odt:1979-05-27T07:32-07:00,c=ldt:1979-05-27 07:32,"
                  "d=lt:07:32}"},
        ValidCase{"calendar_edges",
                  "a = 2000-02-29\nb = 2024-02-29\nc = 1979-12-31T23:59:60Z\nd = 0000-01-01\n",
                  "{a=ld:2000-02-29,b=ld:2024-02-29,c=odt:1979-12-31T23:59:60Z,d=ld:0000-01-01}"},
        ValidCase{"datetimes_in_arrays", "a = [1979-05-27, 07:32:00,1979-05-27T07:32:00Z]\n",
                  "{a=[ld:1979-05-27,lt:07:32:00,odt:1979-05-27T07:32:00Z]}"},
        // Arrays.
        ValidCase{"arrays",
                  "a = [ 1, 2, 3 ]\nb = [ \"red\", 'yellow' ]\nc = [ [ 1, 2 ], [3, 4, 5] ]\n"
                  "d = [ [ 1, 2 ], [\"a\", 'b'] ]\ne = []\nf = [ ]\n",
                  "{a=[1,2,3],b=[\"red\",\"yellow\"],c=[[1,2],[3,4,5]],d=[[1,2],[\"a\",\"b\"]],e=[],f=[]}"},
        ValidCase{"mixed_array", "m = [ 0.1, 0.2, \"s\", { x = 1 }, [true], 1979-05-27 ]\n",
                  "{m=[f:0.1,f:0.2,\"s\",{x=1},[true],ld:1979-05-27]}"},
        ValidCase{"multiline_array",
                  "a = [\n  1, # one\n  # a comment line\n  2,\n\n  3,\n]\nb = [\n]\nc = [ # c\n 'x' ]\n",
                  "{a=[1,2,3],b=[],c=[\"x\"]}"},
        ValidCase{"array_of_inline_tables", "p = [ { x = 1, y = 2 }, { x = 7 } ]\n", "{p=[{x=1,y=2},{x=7}]}"},
        // Inline tables.
        ValidCase{"inline_tables",
                  "name = { first = \"Tom\", last = \"Preston-Werner\" }\npoint = { x = 1, y = 2 }\n"
                  "animal = { type.name = \"pug\" }\nempty = {}\nspaced = {   }\n",
                  "{name={first=\"Tom\",last=\"Preston-Werner\"},point={x=1,y=2},"
                  "animal={type={name=\"pug\"}},empty={},spaced={}}"},
        ValidCase{"inline_table_dotted_keys", "t = { a.b = 1, a.c = 2, d = { e = 3 } }\n",
                  "{t={a={b=1,c=2},d={e=3}}}"},
        ValidCase{"inline_table_newlines_and_trailing_comma",
                  "serde = {\n  version = \"1\", # why\n  features = [\"derive\"],\n}\n"
                  "one = { a = 1, }\nlines = {\n\n}\n",
                  "{serde={version=\"1\",features=[\"derive\"]},one={a=1},lines={}}"},
        ValidCase{"nested_inline", "a = { b = { c = { d = [ { e = 1 } ] } } }\n", "{a={b={c={d=[{e=1}]}}}}"},
        // Tables.
        ValidCase{"tables",
                  "[table-1]\nkey1 = \"some string\"\nkey2 = 123\n\n[table-2]\nkey1 = \"another\"\n",
                  "{table-1={key1=\"some string\",key2=123},table-2={key1=\"another\"}}"},
        ValidCase{"header_spacing", "[ a . \"b\" . 'c' ]\nx = 1\n[ d ]\n[[ e ]]\n",
                  "{a={b={c={x=1}}},d={},e=[{}]}"},
        ValidCase{"super_table_after_sub_table", "[x.y.z.w]\na = 1\n[x]\nb = 2\n",
                  "{x={y={z={w={a=1}}},b=2}}"},
        ValidCase{"sub_table_of_dotted_table",
                  "[fruit]\napple.color = \"red\"\napple.taste.sweet = true\n"
                  "[fruit.apple.texture]\nsmooth = true\n",
                  "{fruit={apple={color=\"red\",taste={sweet=true},texture={smooth=true}}}}"},
        ValidCase{"root_dotted_then_sub_table", "a.b = 1\n[a.c]\nd = 2\n", "{a={b=1,c={d=2}}}"},
        ValidCase{"dotted_sibling_under_defined_super_table", "[a.b]\n[a]\nc.d = 1\n[a.c.e]\n",
                  "{a={b={},c={d=1,e={}}}}"},
        ValidCase{"tables_out_of_order", "[fruit.apple]\n[animal]\n[fruit.orange]\n",
                  "{fruit={apple={},orange={}},animal={}}"},
        ValidCase{"arrays_of_tables",
                  "[[products]]\nname = \"Hammer\"\nsku = 738594937\n\n[[products]]  # empty\n\n"
                  "[[products]]\nname = \"Nail\"\n",
                  "{products=[{name=\"Hammer\",sku=738594937},{},{name=\"Nail\"}]}"},
        ValidCase{"nested_arrays_of_tables",
                  "[[fruits]]\nname = \"apple\"\n[fruits.physical]\ncolor = \"red\"\n"
                  "[[fruits.varieties]]\nname = \"red delicious\"\n[[fruits.varieties]]\n"
                  "name = \"granny smith\"\n[[fruits]]\nname = \"banana\"\n[fruits.physical]\n"
                  "color = \"yellow\"\n[[fruits.varieties]]\nname = \"plantain\"\n",
                  "{fruits=[{name=\"apple\",physical={color=\"red\"},varieties=[{name=\"red delicious\"},"
                  "{name=\"granny smith\"}]},{name=\"banana\",physical={color=\"yellow\"},"
                  "varieties=[{name=\"plantain\"}]}]}"},
        ValidCase{"implicit_table_in_array_element", "[[a]]\n[a.b.c]\nd = 1\n[[a]]\n[a.b]\n",
                  "{a=[{b={c={d=1}}},{b={}}]}"},
        ValidCase{"keys_like_values", "[true]\n[false.inf]\nnan = 1\n", "{true={},false={inf={nan=1}}}"}),
    [](const ::testing::TestParamInfo<ValidCase>& info) { return std::string(info.param.name); });

// One document the parser must refuse. It has no expected message, so the wording of errors can
// change without touching these rows.
struct InvalidCase {
  const char* name;
  // A view and not a C string, so that nul_in_comment can pass its length of 6. Measured up to the
  // zero byte, the document would shrink to "# a", which is a valid comment.
  std::string_view document;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class TomlInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(TomlInvalid, RefusesTheDocument) {
  auto parsed = parse(GetParam().document);
  // The dump in the message runs only if the document was accepted, which is exactly when value()
  // exists. It then shows what the parser made of the text.
  EXPECT_FALSE(parsed.ok()) << GetParam().name << " read as " << dump(parsed.value());
}

// Many rows sit one step beyond an accepted one. 9223372036854775808 is the largest integer plus
// one. Four quotes may end a multi-line string, the first being content, but six are too many. A
// header may define a table that was only implied, as in [x.y.z.w] then [x], yet a dotted key may
// not add to it, as in [a.b.c] then b.x under [a]. In the row with 'it\'s' the backslash is plain
// text, so the string ends at the second quote and the rest of the line is left over.
INSTANTIATE_TEST_SUITE_P(
    Toml, TomlInvalid,
    ::testing::Values(
        // Redefinitions.
        InvalidCase{"duplicate_key", "a = 1\na = 2\n"},
        InvalidCase{"duplicate_bare_and_quoted", "spelling = 1\n\"spelling\" = 2\n"},
        InvalidCase{"duplicate_in_table", "[t]\na = 1\n[u]\n[t.b]\n[t]\n"},
        InvalidCase{"table_twice", "[fruit]\napple = 1\n[fruit]\norange = 2\n"},
        InvalidCase{"table_over_value", "[fruit]\napple = \"red\"\n[fruit.apple]\ntexture = 1\n"},
        InvalidCase{"header_over_dotted_table", "[fruit]\napple.color = \"red\"\n[fruit.apple]\n"},
        InvalidCase{"header_over_nested_dotted_table",
                    "[fruit]\napple.taste.sweet = true\n[fruit.apple.taste]\n"},
        InvalidCase{"header_over_root_dotted_table", "a.b = 1\n[a]\n"},
        InvalidCase{"dotted_over_header_table", "[a.b]\nx = 1\n[a]\nb.y = 2\n"},
        InvalidCase{"dotted_into_defined_sub_table", "[a.b.c]\nz = 9\n[a]\nb.c.t = 1\n"},
        InvalidCase{"dotted_into_deeper_defined_table", "[a.b.c.d]\nz = 9\n[a]\nb.c.d.k.t = 1\n"},
        InvalidCase{"dotted_into_implicit_table", "[a.b.c]\nz = 9\n[a]\nb.x = 1\n"},
        InvalidCase{"value_over_implicit_table", "[a.b.c]\n[a]\nb = 1\n"},
        InvalidCase{"dotted_over_value", "a = 1\na.b = 2\n"},
        InvalidCase{"value_over_dotted_table", "a.b = 1\na = 2\n"},
        InvalidCase{"extend_inline_by_dotted_key", "a = { x = 1 }\na.y = 2\n"},
        InvalidCase{"extend_inline_by_header", "a = { x = 1 }\n[a.b]\n"},
        InvalidCase{"define_inline_by_header", "a = {}\n[a]\n"},
        InvalidCase{"extend_inline_inside_inline", "a = { b = { c = 1 }, b.d = 2 }\n"},
        InvalidCase{"duplicate_in_inline", "a = { b = 1, b = 2 }\n"},
        InvalidCase{"extend_static_array", "a = []\n[[a]]\n"},
        InvalidCase{"header_into_static_array", "a = [{ b = 1 }]\n[a.c]\n"},
        InvalidCase{"array_of_tables_over_table", "[a]\n[[a]]\n"},
        InvalidCase{"table_over_array_of_tables", "[[a]]\n[a]\n"},
        InvalidCase{"header_through_value", "a = 1\n[a.b]\n"},
        InvalidCase{"dotted_into_array_of_tables", "[[t.a]]\n[t]\na.x = 1\n"},
        // Lines.
        InvalidCase{"missing_value", "a =\n"}, InvalidCase{"missing_value_at_end", "a ="},
        InvalidCase{"missing_equals", "a 1\n"}, InvalidCase{"key_alone", "a\n"},
        InvalidCase{"value_on_next_line", "a =\n1\n"}, InvalidCase{"two_pairs_on_a_line", "a = 1 b = 2\n"},
        InvalidCase{"header_then_pair", "[a] b = 1\n"}, InvalidCase{"bare_carriage_return", "a = 1\rb = 2\n"},
        InvalidCase{"nul_in_comment", std::string_view("# a\0b\n", 6)},
        InvalidCase{"carriage_return_in_comment", "# a\rb\n"},
        InvalidCase{"control_in_comment",
                    "# a\x01"
                    "b\n"},
        InvalidCase{"delete_in_comment",
                    "# a\x7F"
                    "b\n"},
        InvalidCase{"form_feed_in_comment",
                    "# a\x0C"
                    "b\n"},
        InvalidCase{"byte_order_mark_inside",
                    "a = 1\n\xEF\xBB\xBF"
                    "b = 2\n"},
        // Keys and headers.
        InvalidCase{"empty_bare_key", "= 1\n"}, InvalidCase{"bad_bare_key_char", "a$b = 1\n"},
        InvalidCase{"non_ascii_bare_key", "\xC3\xA9 = 1\n"},
        InvalidCase{"multiline_key", "\"\"\"a\"\"\" = 1\n"},
        InvalidCase{"multiline_literal_key", "'''a''' = 1\n"}, InvalidCase{"dot_at_end", "a. = 1\n"},
        InvalidCase{"double_dot", "a..b = 1\n"}, InvalidCase{"newline_in_key", "a\n.b = 1\n"},
        InvalidCase{"empty_header", "[]\n"}, InvalidCase{"unclosed_header", "[a\n"},
        InvalidCase{"spaced_array_header", "[ [a] ]\n"}, InvalidCase{"half_closed_array_header", "[[a]\n"},
        InvalidCase{"header_closed_twice", "[a]]\n"}, InvalidCase{"header_dot_at_end", "[a.]\n"},
        InvalidCase{"header_dot_first", "[.a]\n"},
        // Strings.
        InvalidCase{"unterminated_basic", "a = \"abc\n"}, InvalidCase{"unterminated_at_end", "a = \"abc"},
        InvalidCase{"unterminated_literal", "a = 'abc\n"},
        InvalidCase{"unterminated_multiline", "a = \"\"\"abc\n"},
        InvalidCase{"unterminated_multiline_literal", "a = '''abc\n"},
        InvalidCase{"bad_escape", "a = \"\\q\"\n"}, InvalidCase{"escape_space", "a = \"\\ \"\n"},
        InvalidCase{"short_unicode_escape", "a = \"\\u00\"\n"},
        InvalidCase{"short_x_escape", "a = \"\\x4\"\n"}, InvalidCase{"surrogate_escape", "a = \"\\uD800\"\n"},
        InvalidCase{"escape_above_unicode", "a = \"\\U00110000\"\n"},
        InvalidCase{"escape_in_literal_is_text_but_quote_ends", "a = 'it\\'s'\n"},
        InvalidCase{"control_in_basic",
                    "a = \"a\x01"
                    "b\"\n"},
        InvalidCase{"delete_in_literal",
                    "a = 'a\x7F"
                    "b'\n"},
        InvalidCase{"control_in_multiline",
                    "a = \"\"\"a\x1F"
                    "b\"\"\"\n"},
        InvalidCase{"bare_carriage_return_in_multiline", "a = '''a\rb'''\n"},
        InvalidCase{"backslash_space_then_text", "a = \"\"\"a\\ b\"\"\"\n"},
        InvalidCase{"six_closing_quotes", "a = \"\"\"a\"\"\"\"\"\"\n"},
        InvalidCase{"six_closing_apostrophes", "a = '''a''''''\n"},
        InvalidCase{"invalid_utf8", "a = \"\xFF\"\n"}, InvalidCase{"overlong_utf8", "a = \"\xC0\x80\"\n"},
        InvalidCase{"encoded_surrogate", "a = \"\xED\xA0\x80\"\n"},
        InvalidCase{"truncated_utf8", "a = \"\xE2\x82\"\n"},
        // Numbers.
        InvalidCase{"leading_zero", "a = 012\n"}, InvalidCase{"leading_zero_signed", "a = -01\n"},
        InvalidCase{"leading_zero_underscore", "a = 0_1\n"}, InvalidCase{"signed_hex", "a = +0x1\n"},
        InvalidCase{"upper_prefix", "a = 0X1\n"}, InvalidCase{"empty_prefix", "a = 0x\n"},
        InvalidCase{"double_underscore", "a = 1__0\n"},
        InvalidCase{"leading_underscore_digits", "a = 0x_1\n"},
        InvalidCase{"trailing_underscore", "a = 1_\n"}, InvalidCase{"bad_binary_digit", "a = 0b102\n"},
        InvalidCase{"bad_octal_digit", "a = 0o8\n"},
        InvalidCase{"integer_overflow", "a = 9223372036854775808\n"},
        InvalidCase{"integer_underflow", "a = -9223372036854775809\n"},
        InvalidCase{"hex_overflow", "a = 0x8000000000000000\n"}, InvalidCase{"space_in_number", "a = 1 2\n"},
        InvalidCase{"fraction_without_whole", "a = .5\n"}, InvalidCase{"whole_without_fraction", "a = 5.\n"},
        InvalidCase{"dot_before_exponent", "a = 1.e5\n"}, InvalidCase{"empty_exponent", "a = 1e\n"},
        InvalidCase{"underscore_exponent", "a = 1e_5\n"}, InvalidCase{"leading_zero_float", "a = 01.5\n"},
        InvalidCase{"two_dots", "a = 1.5.5\n"}, InvalidCase{"double_sign", "a = +-1\n"},
        InvalidCase{"infinity_word", "a = infinity\n"}, InvalidCase{"capital_nan", "a = NaN\n"},
        InvalidCase{"float_overflow", "a = 1e400\n"},
        InvalidCase{"negative_float_overflow", "a = -1.5e309\n"},
        InvalidCase{"underscore_before_dot", "a = 1_.5\n"}, InvalidCase{"capital_true", "a = True\n"},
        InvalidCase{"true_with_tail", "a = truex\n"}, InvalidCase{"bare_word_value", "a = hello\n"},
        // Dates and times.
        InvalidCase{"month_13", "a = 1979-13-01\n"}, InvalidCase{"month_0", "a = 1979-00-01\n"},
        InvalidCase{"february_30", "a = 1979-02-30\n"},
        InvalidCase{"february_29_common_year", "a = 1900-02-29\n"},
        InvalidCase{"april_31", "a = 1979-04-31\n"}, InvalidCase{"day_0", "a = 1979-05-00\n"},
        InvalidCase{"hour_24", "a = 1979-05-27T24:00:00\n"}, InvalidCase{"minute_60", "a = 07:60:00\n"},
        InvalidCase{"second_61", "a = 07:32:61\n"},
        InvalidCase{"offset_hour_24", "a = 1979-05-27T07:32:00+24:00\n"},
        InvalidCase{"offset_without_minutes", "a = 1979-05-27T07:32:00+07\n"},
        InvalidCase{"t_without_time", "a = 1979-05-27T\n"}, InvalidCase{"hour_only", "a = 1979-05-27T07\n"},
        InvalidCase{"local_time_with_offset", "a = 07:32:00Z\n"},
        InvalidCase{"empty_fraction", "a = 07:32:00.\n"},
        InvalidCase{"fraction_without_seconds", "a = 07:32.5\n"},
        InvalidCase{"one_digit_month", "a = 1979-5-27\n"}, InvalidCase{"one_digit_hour", "a = 7:32:00\n"},
        InvalidCase{"date_with_tail", "a = 1979-05-27x\n"},
        // Arrays and inline tables.
        InvalidCase{"array_without_comma", "a = [1 2]\n"}, InvalidCase{"array_only_comma", "a = [,]\n"},
        InvalidCase{"array_double_comma", "a = [1,,2]\n"}, InvalidCase{"array_leading_comma", "a = [,1]\n"},
        InvalidCase{"unterminated_array", "a = [1,\n"}, InvalidCase{"inline_only_comma", "a = {,}\n"},
        InvalidCase{"inline_double_comma", "a = {a = 1,,b = 2}\n"},
        InvalidCase{"inline_without_comma", "a = {a = 1 b = 2}\n"},
        InvalidCase{"unterminated_inline", "a = {a = 1\n"},
        InvalidCase{"inline_newline_before_equals", "a = {b\n= 1}\n"},
        InvalidCase{"inline_newline_after_equals", "a = {b =\n1}\n"},
        InvalidCase{"inline_leading_comma", "a = {, b = 1}\n"},
        InvalidCase{"array_closed_by_brace", "a = [1}\n"}),
    [](const ::testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

// Positions count from 1 and point at the start of the offending key: the second b stands on the
// fourth line, first column, not where its value or the first b is.
TEST(TomlErrors, TellLineAndColumn) {
  auto parsed = parse("a = 1\n[t]\nb = 2\nb = 3\n");
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().line, 4u);
  EXPECT_EQ(parsed.error().column, 1u);
  EXPECT_NE(parsed.error().message.find("b"), std::string::npos) << parsed.error().message;
}

// Two tables with equal content can still differ in what later lines may do to them, and dump
// doesn't show that. This test reads the recorded origin directly, with one construct per
// top-level key.
TEST(TomlOrigins, TellHowTablesCameToBe) {
  auto parsed = parse(
      "a.b = 1\n"
      "c = { d = 1 }\n"
      "e = [1]\n"
      "[f.g]\n"
      "[[h]]\n");
  ASSERT_TRUE(parsed.ok());
  const Table& root = parsed.value().as_table();
  // Nothing but the dotted key a.b created this table, so a later [a] is refused, as
  // header_over_root_dotted_table checks.
  EXPECT_EQ(root.find("a")->origin(), Origin::Dotted);
  EXPECT_EQ(root.find("c")->origin(), Origin::Literal);
  // A bracketed array shares its origin with inline tables. Both are complete as written, and
  // neither can be extended by a later header or dotted key.
  EXPECT_EQ(root.find("e")->origin(), Origin::Literal);
  // f is named only on the way to g, so it counts as implied and a later [f] could still define
  // it; g itself was named by the header.
  EXPECT_EQ(root.find("f")->origin(), Origin::Implicit);
  EXPECT_EQ(root.find("f")->as_table().find("g")->origin(), Origin::Header);
  // The array and its elements have separate origins: [[h]] makes h an array of tables, and the
  // element it appends counts as defined by a header.
  EXPECT_EQ(root.find("h")->origin(), Origin::ArrayOfTables);
  EXPECT_EQ(root.find("h")->items().at(0).origin(), Origin::Header);
  // The typed lookups give null when the key exists but holds another type: a is a table and no
  // string, and e is an array and no table.
  EXPECT_EQ(parsed.value().string_at("a"), nullptr);
  EXPECT_NE(parsed.value().table_at("a"), nullptr);
  EXPECT_EQ(parsed.value().table_at("e"), nullptr);
}

// Fixes the lower side of the nesting limit: 200 levels of arrays, or of inline tables, must be
// read. Both documents are properly closed, so depth is the only thing on trial.
TEST(TomlNesting, DeepButBoundedNestingIsRead) {
  const std::string arrays = "a = " + std::string(200, '[') + std::string(200, ']') + "\n";
  EXPECT_TRUE(parse(arrays).ok());
  std::string tables = "a = ";
  // Opens 200 inline tables, each the value of b in the one around it. The innermost b gets 1, and
  // then 200 braces close them.
  for (int i = 0; i < 200; ++i) tables += "{ b = ";
  tables += "1" + std::string(200, '}') + "\n";
  EXPECT_TRUE(parse(tables).ok());
}

// A parser that recursed without a limit could exhaust the stack here and end the whole test
// program, so reaching the result matters as much as the refusal.
TEST(TomlNesting, RefusesRunawayNestingWithoutCrashing) {
  EXPECT_FALSE(parse("a = " + std::string(100000, '[')).ok());
  // Unlike the unclosed line before it, this document is balanced and well formed apart from its
  // depth, so only the limit can refuse it.
  EXPECT_FALSE(parse("a = " + std::string(10000, '[') + std::string(10000, ']')).ok());
  std::string tables = "a = ";
  for (int i = 0; i < 10000; ++i) tables += "{b=";
  EXPECT_FALSE(parse(tables).ok());
}

// Keys and headers build nested tables without nested brackets, so they need the limit as well.
// Otherwise a short line could make a tree too deep for code that walks it recursively, such as
// dump.
TEST(TomlNesting, DottedKeysAndHeadersAreBoundedLikeInlineValues) {
  // Builds a key of depth parts. The first is there from the start and the loop begins at 1, so a
  // depth of 3 gives a.a.a.
  auto dotted = [](int depth, std::string_view prefix) {
    std::string key = "a";
    for (int i = 1; i < depth; ++i) key += ".a";
    return std::string(prefix) + key;
  };
  // 200 parts are accepted in a key and in a header, the same depth as the inline values above.
  EXPECT_TRUE(parse(dotted(200, "") + " = 1\n").ok());
  EXPECT_TRUE(parse("[" + dotted(200, "") + "]\nb = 1\n").ok());
  EXPECT_FALSE(parse(dotted(10000, "") + " = 1\n").ok());
  EXPECT_FALSE(parse("[" + dotted(10000, "") + "]\n").ok());
  EXPECT_FALSE(parse("[[" + dotted(10000, "") + "]]\n").ok());
  // The depths add up: a deep table's dotted keys and inline values.
  EXPECT_FALSE(parse("[" + dotted(200, "") + "]\n" + dotted(100, "") + " = 1\n").ok());
  // 200 header parts and 100 arrays are each within what is accepted alone, so only their sum of
  // 300 can cause the refusal. A limit counted afresh for each value would let this document
  // through.
  EXPECT_FALSE(
      parse("[" + dotted(200, "") + "]\nb = " + std::string(100, '[') + std::string(100, ']') + "\n").ok());
}

// Tables large enough to be looked up by hash: every key found as written,
// in order, and a repeated one refused wherever it stands, as for a small
// table.
TEST(TomlLargeTables, FindEveryKeyAndRefuseRepeats) {
  constexpr int keys = 2000;
  // The same 2000 names are put into a table in three ways: as plain keys under one header, as
  // dotted keys from the root, and as sub-table headers. Each way adds entries under different
  // rules, so each must find repeats by itself.
  std::string text = "[t]\n";
  for (int i = 0; i < keys; ++i) text += "k" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  std::string dotted;
  for (int i = 0; i < keys; ++i) dotted += "d.k" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  std::string headers;
  // A [[a]] between the headers moves the current table away from h, so each [h.k…] has to find h
  // again from the root while both h and a keep growing.
  for (int i = 0; i < keys; ++i) headers += "[h.k" + std::to_string(i) + "]\n[[a]]\n";
  for (const std::string& document : {text, dotted, headers}) {
    auto parsed = parse(document);
    ASSERT_TRUE(parsed.ok()) << parsed.error().line << ": " << parsed.error().message;
    const Table& root = parsed.value().as_table();
    // Just one of t, d and h exists in a document, so this picks the table that holds the 2000
    // keys. The assertion below stops the test if none was found.
    const Value* table = root.find("t") ? root.find("t") : root.find("d") ? root.find("d") : root.find("h");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->as_table().size(), static_cast<std::size_t>(keys));
    for (int i = 0; i < keys; ++i) {
      const std::string key = "k" + std::to_string(i);
      // Entry i must be key i, which shows that the lookup structure doesn't disturb the order of
      // the entries.
      ASSERT_EQ(table->as_table().entries()[i].key, key);
      const Value* found = table->as_table().find(key);
      // Addresses are compared, not contents, because find must lead to the very entry stored at
      // i. In the headers document all these values are empty tables, so equal contents would
      // prove nothing.
      ASSERT_EQ(found, &table->as_table().entries()[i].value) << key;
    }
    // Absent keys that resemble present ones: "k" begins every stored name, and k2000 is one past
    // the last, k1999. A lookup matching by prefix or running over the end would show here.
    EXPECT_EQ(table->as_table().find("k"), nullptr);
    EXPECT_EQ(table->as_table().find("k" + std::to_string(keys)), nullptr);
  }
  // The 2000 [[a]] headers must have added to one array, although a header for h stood between
  // each two of them.
  EXPECT_EQ(parse(headers).value().as_table().find("a")->items().size(), static_cast<std::size_t>(keys));
  // Repeats the first, the ninth and the last key, so early and late entries of a big table are
  // both covered.
  for (int repeated : {0, 8, keys - 1}) {
    auto twice = parse(text + "k" + std::to_string(repeated) + " = 0\n");
    ASSERT_FALSE(twice.ok()) << repeated;
    EXPECT_EQ(twice.error().line, static_cast<std::size_t>(keys + 2));
    // The dotted document has no header, so the appended line is still read at the root and meets
    // the existing d.
    EXPECT_FALSE(parse(dotted + "d.k" + std::to_string(repeated) + " = 0\n").ok()) << repeated;
    // The text ends inside an element of a, but a header is resolved from the root, so this one
    // names a table that already has its own header.
    EXPECT_FALSE(parse(headers + "[h.k" + std::to_string(repeated) + "]\n").ok()) << repeated;
  }
}

// Binary mode keeps carriage returns as they are in the file, so the parser sees the real line
// endings. A file that can't be opened gives an empty string, which parses as an empty table and
// not as an error.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Manifests as projects write them: the repository's own, the stand-in
// runtime's, and a manifest using the forms cargo documents.
TEST(TomlManifests, ReadsTheRepositoryManifests) {
  // This must name the directory that holds the repository's Cargo.toml, since the paths below are
  // joined to it.
  const std::filesystem::path root = ZARVO_SOURCE_DIR;
  auto own = parse(read_file(root / "Cargo.toml"));
  ASSERT_TRUE(own.ok()) << own.error().line << ": " << own.error().message;
  // Needed before the next line, which goes through the pointer. It also catches an unreadable
  // manifest, whose empty text would have passed the ok() check.
  ASSERT_NE(own.value().table_at("package"), nullptr);
  EXPECT_EQ(*own.value().table_at("package")->string_at("name"), "zarvo_derive");
  EXPECT_NE(own.value().table_at("workspace"), nullptr);

  for (const char* other : {"support/zarvo_common/Cargo.toml", "tests/e2e/Cargo.toml"}) {
    // An absent manifest is skipped without a message, so a pass doesn't prove that both of these
    // files were read.
    if (!std::filesystem::exists(root / other)) continue;
    auto parsed = parse(read_file(root / other));
    EXPECT_TRUE(parsed.ok()) << other << ": " << parsed.error().line << ": " << parsed.error().message;
  }
}

// Uses many constructs together in one document, where they could interfere: metadata.docs.rs is a
// dotted key under [package], and [package.metadata.release] then adds a sub-table to the metadata
// table which that key created.
TEST(TomlManifests, ReadsAFullCargoManifest) {
  // In a raw literal the backslash after "A long description" reaches the parser as written. The
  // text starts with the newline after the opening parenthesis, so the document's first line is
  // blank and error lines are counted from there.
  constexpr std::string_view manifest = R"(
cargo-features = ["edition2024"]

[package]
name = "my-app"
version = "0.3.1-alpha.2+build.5"
authors = ["Ann <ann@example.org>", 'Bob']
edition = "2021"
rust-version = "1.70"
description = """
A long description \
that spans lines."""
documentation = 'https://docs.example.org/my-app'
readme = false
license = "MIT OR Apache-2.0"
keywords = [ "database", "derive", ]
categories = ["database"]
exclude = ["/ci", "images/", ".*"]
build = false
publish = ["my-registry"]
autobins = false
metadata.docs.rs = { all-features = true, rustdoc-args = ["--cfg", "docsrs"] }

[package.metadata.release]
pre-release-replacements = [
  { file = "CHANGELOG.md", search = "Unreleased", replace = "{{version}}", min = 1 },
]

[lib]
name = "my_app"
path = "src/lib.rs"
crate-type = ["rlib", "cdylib"]
doctest = false

[[bin]]
name = "my-app"
required-features = ["cli"]

[[bin]]
name = "helper"
path = "src/bin/helper.rs"

[[example]]
name = "demo"
crate-type = ["staticlib"]

[[test]]
name = "it"
harness = false

[[bench]]
name = "speed"
harness = false

[features]
default = ["std"]
std = []
cli = ["dep:clap", "serde?/std"]

[dependencies]
serde = { version = "1.0.190", features = ["derive"], optional = true }
clap = { version = "4", optional = true, default-features = false }
db = { package = "zarvo", version = "0.1", path = "../zarvo" }
regex.version = "1"
regex.default-features = false
tokio.workspace = true
git-dep = { git = "https://example.org/repo.git", branch = "main" }

[dev-dependencies]
proptest = "1"

[build-dependencies.cc]
version = "1.0"

[target.'cfg(windows)'.dependencies]
winapi = { version = "0.3", features = ["winuser"] }

[target."x86_64-unknown-linux-gnu".dev-dependencies]
libc = "0.2"

[profile.release]
lto = "fat"
codegen-units = 1
opt-level = 3
debug = 1
panic = 'abort'

[profile.dev.package."*"]
opt-level = 2

[profile.dev.build-override]
opt-level = 0

[patch.crates-io]
foo = { path = "patches/foo" }

[lints.rust]
unsafe_code = "forbid"
unexpected_cfgs = { level = "warn", check-cfg = ['cfg(docsrs)'] }

[lints.clippy]
all = { level = "deny", priority = -1 }

[badges]
maintenance = { status = "actively-developed" }
)";
  auto parsed = parse(manifest);
  ASSERT_TRUE(parsed.ok()) << parsed.error().line << ": " << parsed.error().message;
  const Value& root = parsed.value();
  // The newline after the opening quotes is dropped, and the backslash joins the two lines,
  // leaving the single space that stood before it.
  EXPECT_EQ(*root.table_at("package")->string_at("description"), "A long description that spans lines.");
  // Two dotted lines, regex.version and regex.default-features, must land in one table, in the
  // order written.
  EXPECT_EQ(dump(*root.table_at("dependencies")->table_at("regex")),
            "{version=\"1\",default-features=false}");
  // The quoted key is a single part of the header path, parentheses included, and the unquoted
  // part after it becomes a table inside it.
  EXPECT_EQ(dump(*root.table_at("target")->table_at("cfg(windows)")),
            "{dependencies={winapi={version=\"0.3\",features=[\"winuser\"]}}}");
  EXPECT_EQ(root.as_table().find("bin")->items().size(), 2u);
  // The last step uses find, as table_at gives only tables and priority is an integer. The value
  // also checks that a sign is read inside an inline table.
  EXPECT_EQ(
      root.table_at("lints")->table_at("clippy")->table_at("all")->as_table().find("priority")->as_integer(),
      -1);
}

}  // namespace
}  // namespace zarvo::toml
