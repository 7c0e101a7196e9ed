/*
 * Builds the text of the enum warnings and hands it to the shared printer. Each public function
 * picks a title, an annotation to suggest and a note, and one helper joins the annotation to the
 * head of the enum.
 */
#include "from_value/enums/warnings.hpp"

#include <string>

#include "warn.hpp"

namespace zarvo::from_value::enums {

namespace {

// This note can say "following" because the body printed with it shows the very annotation that
// silences the warning. The other notes name their option themselves, since their body suggests a
// different remedy.
constexpr std::string_view invalid_discriminants_note =
    "use the following annotation to suppress this warning";
constexpr std::string_view suboptimal_repr_title =
    "enum representation is suboptimal. Consider the following annotation:";
constexpr std::string_view suboptimal_repr_note =
    "use #[zarvo(allow_suboptimal_repr)] to suppress this warning";

// The suggested annotation, then the head of the enum it goes on.
void print_enum_warning(std::string_view title, std::string_view annotation, std::string_view enum_name,
                        std::string_view note) {
  // For Color and #[repr(u8)] the body is two lines, the annotation and then "enum Color {". The
  // brace stays open because only the head of the enum is shown.
  std::string body = std::string(annotation) + "\nenum " + std::string(enum_name) + " {";
  (void)warn::print_warning(title, body, note);
}

}  // namespace

void warn_negative_discriminant(std::string_view enum_name) {
  print_enum_warning("negative discriminants for Zarvo enums are discouraging",
                     "#[zarvo(allow_invalid_discriminants)]", enum_name, invalid_discriminants_note);
}

void warn_discriminant_above_65535(std::string_view enum_name) {
  print_enum_warning("Zarvo only supports up to 65535 distinct elements in an enum",
                     "#[zarvo(allow_invalid_discriminants)]", enum_name, invalid_discriminants_note);
}

void warn_sparse_enum_variant(std::string_view enum_name, std::string_view variant_name) {
  // The title holds both names, so it is built at run time. The helper takes only a view of it,
  // which is why it is kept in a local until the call returns.
  std::string title = "Sparse enum variant " + std::string(enum_name) + "::" + std::string(variant_name) +
                      ". Consider annotating with #[zarvo(is_integer)] or #[zarvo(is_string)].";
  print_enum_warning(title, "#[zarvo(is_integer)]", enum_name,
                     "use #[zarvo(allow_sparse_enum)] to suppress this warning");
}

void warn_suboptimal_repr_u8(std::string_view enum_name) {
  print_enum_warning(suboptimal_repr_title, "#[repr(u8)]", enum_name, suboptimal_repr_note);
}

void warn_suboptimal_repr_u16(std::string_view enum_name) {
  print_enum_warning(suboptimal_repr_title, "#[repr(u16)]", enum_name, suboptimal_repr_note);
}

}  // namespace zarvo::from_value::enums
