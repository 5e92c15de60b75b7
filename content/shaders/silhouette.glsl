// Solid white wherever there is geometry.
vec4 Shade() {
    return vec4(1.0);
}
