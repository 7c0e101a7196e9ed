//@ derive: FromValue
#[zarvo(crate_name = "db", deserialize_with = "units::meters_from_value")]
struct RGBColor(u32);
