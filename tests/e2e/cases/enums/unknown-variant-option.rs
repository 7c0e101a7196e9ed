//@ compile-fail
// An option of the enum given on a variant, with the variant key it
// resembles.
use zarvo_derive::FromValue;

#[derive(FromValue)]
#[zarvo(is_string)]
enum Named {
    #[zarvo(rename_all = "snake_case")]
    First,
}
