//@ derive: FromValue
#[zarvo(crate_name = "db", deserialize_with = parse_color, serialize_with = "self::color_to_value")]
struct RGBColor(u32);
