// A flat colour over everything behind it, as far as the colour's alpha says: clear until it is given one.
uniform vec4 _ScreenColor;

vec4 Shade() {
    return _ScreenColor;
}
