/*
 * Turns an enum's derive input into generated tokens in one pass over the variants, followed by
 * checks on the whole set. Container options and the representation are read first, so an error in
 * them ends the work before a variant is looked at. The loop settles each discriminant, appends
 * the variant to the record and widens the running range. In default mode the sparse check then
 * reads the filled record and the representation advice reads that range. The record emits the
 * code last.
 */
#include "from_value/enums/enums.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "from_value/enums/enum_record.hpp"
#include "from_value/enums/misc.hpp"
#include "from_value/enums/warnings.hpp"

namespace zarvo::from_value::enums {

namespace {

using bigint::BigInt;

bool is_default_mode(const attrs::container::Zarvo& options) {
  return !options.is_integer.value && !options.is_string.value;
}

// Discriminants that don't run 0 or 1, 2, 3, ... without a gap. After a gap
// the run goes on from the value that broke it.
void check_sparse_variants(const Enum& record) {
  // Starting from zero lets the run open with either 0 or 1. With 1, 2, 5, 6 only 5 is reported: 5
  // - 1 is not 2, while 6 - 1 is 5. Each value is compared with its neighbour alone, so the
  // variants must come in sorted.
  BigInt prev;
  const BigInt one = BigInt::from_u64(1);
  for (const EnumVariant& variant : record.variants) {
    const BigInt& d = variant.discriminant;
    bool fits = d - one == prev || (d == prev && prev.is_zero());
    if (!fits) warn_sparse_enum_variant(record.ident.text, variant.ident.text);
    prev = d;
  }
}

void suggest_repr(const Enum& record, const BigInt& min, const BigInt& max) {
  using attrs::container::EnumRepr;
  if (min.is_negative()) return;
  // A maximum of 255 suggests u8, 256 suggests u16, and 65536 suggests nothing.
  if (max <= BigInt::from_u64(255)) {
    if (record.int_repr.type() != EnumRepr::U8) warn_suboptimal_repr_u8(record.ident.text);
  } else if (max <= BigInt::from_u64(65535)) {
    if (record.int_repr.type() != EnumRepr::U16) warn_suboptimal_repr_u16(record.ident.text);
  }
}

}  // namespace

Result<tokens::TokenStream, error::Error> impl_from_value_for_enum(
    const std::vector<syntax::Attribute>& attrs, const tokens::Token& ident, const syntax::Generics&,
    const std::vector<syntax::Variant>& variants) {
  auto options = attrs::container::Zarvo::read(attrs);
  if (!options.ok()) return error::Error::from_reader_error(options.error());
  if (std::optional<error::Error> conflict = options.value().validate()) return *std::move(conflict);

  auto repr = attrs::container::read_repr(attrs);
  if (!repr.ok()) return error::Error::from_reader_error(repr.error());
  const attrs::container::EnumRepr int_repr = repr.value().repr;
  if (int_repr.is_128_bit()) error::Error(error::Kind::ReprTooWide, int_repr.span()).raise();

  Enum record{{}, std::move(options).value(), int_repr, ident};
  const bool default_mode = is_default_mode(record.attrs);
  // Discriminants must fit an unsigned 64-bit value, the largest excluded.
  const BigInt too_large = BigInt::from_u64(std::numeric_limits<std::uint64_t>::max());
  const BigInt one = BigInt::from_u64(1);
  const BigInt range_top = BigInt::from_u64(65535);
  // All three start at zero, so min is negative only if some discriminant is, and an enum without
  // variants leaves the range 0 to 0.
  BigInt next, min, max;

  for (const syntax::Variant& variant : variants) {
    const tokens::Span variant_span = variant.range.span();
    if (variant.fields.kind != syntax::FieldsKind::Unit) {
      error::Error(error::Kind::NonUnitVariantsNotSupported, variant_span).raise();
    }
    auto variant_options = attrs::variant::Zarvo::read(variant.attrs);
    if (!variant_options.ok()) return error::Error::from_reader_error(variant_options.error());
    attrs::variant::Zarvo variant_attrs = std::move(variant_options).value();

    // Without a written value a variant goes on from the one before it: A, B = 5, C gives 0, 5, 6.
    BigInt d = next;
    if (variant.discriminant) {
      auto explicit_value = misc::get_discriminant(*variant.discriminant);
      if (!explicit_value.ok()) return std::move(explicit_value).error();
      d = std::move(explicit_value).value();
    }
    if (d >= too_large) error::Error(error::Kind::ReprTooWide, variant_span).raise();
    min = std::min(min, d);
    max = std::max(max, d);
    next = d + one;

    if (default_mode) {
      if (!record.attrs.allow_invalid_discriminants && !variant_attrs.allow_invalid_discriminants) {
        if (d.is_negative()) {
          warn_negative_discriminant(ident.text);
        } else if (d > range_top) {
          warn_discriminant_above_65535(ident.text);
        }
      }
      // Zero stands for the invalid value, whose name is the empty text; a
      // variant has to ask for it.
      if (d.is_zero()) {
        if (!variant_attrs.explicit_invalid) {
          error::Error(error::Kind::ExplicitInvalidRequired, variant_span).raise();
        }
        variant_attrs.rename = std::string();
      }
    }
    // d is moved away here, so the range, next and the zero test must be done with it by now.
    record.variants.push_back({variant.ident->text, std::move(d), std::move(variant_attrs), *variant.ident});
  }

  if (default_mode) {
    if (!record.attrs.allow_sparse_enum) {
      // The check needs ascending order, whatever the declaration order. The record keeps this
      // order for emission too; with allow_sparse_enum the variants stay as declared.
      std::stable_sort(
          record.variants.begin(), record.variants.end(),
          [](const EnumVariant& a, const EnumVariant& b) { return a.discriminant < b.discriminant; });
      check_sparse_variants(record);
    }
    if (!record.attrs.allow_suboptimal_repr) suggest_repr(record, min, max);
  }

  tokens::TokenStream out;
  record.emit(out);
  return out;
}

}  // namespace zarvo::from_value::enums
