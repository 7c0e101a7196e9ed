//@ derive: FromValue
struct Id(u8);
