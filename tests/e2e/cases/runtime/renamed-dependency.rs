//@ run
//@ manifest: renamed
//@ extern: db
// The runtime given under the local name its manifest gives it.
use db::prelude::FromValue;
use db::Value;

fn main() {
    let converted = Option::<String>::from_value(Value::Bytes(b"kit".to_vec()));
    println!("{converted:?}");
    println!("{:?}", Option::<String>::from_value(Value::NULL));
}
