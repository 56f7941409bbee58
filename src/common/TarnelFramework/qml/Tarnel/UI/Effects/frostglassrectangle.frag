#version 440
// Frosted glass: the captured background, refracted near the outline, diffused and tinted,
// with a light rim along the edge.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
    vec2 size;
    float radius;
    float colorOpacity;
    float rimOpacity;
    float blurRadius;
    float refraction;
};

layout(binding = 1) uniform sampler2D source;

vec3 sampleAt(vec2 uv)
{
    return texture(source, clamp(uv, 0.0, 1.0)).rgb;
}

void main()
{
    vec2 halfSize = size * 0.5;
    float r = clamp(radius, 0.0, min(halfSize.x, halfSize.y));
    vec2 p = (qt_TexCoord0 - 0.5) * size;

    vec2 q = abs(p) - halfSize + r;
    float d = min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
    float aa = max(fwidth(d), 0.0001);

    vec2 n;
    if (q.x > 0.0 || q.y > 0.0)
        n = normalize(max(q, 0.0));
    else
        n = (q.x > q.y) ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
    n *= vec2(p.x >= 0.0 ? 1.0 : -1.0, p.y >= 0.0 ? 1.0 : -1.0);

    float bend = smoothstep(-max(r, 1.0), 0.0, d);
    vec2 uv = clamp(qt_TexCoord0 - n * bend * refraction / size, 0.0, 1.0);

    vec3 sampled;
    if (blurRadius > 0.0) {
        vec2 texel = 1.0 / size;
        sampled = 3.0 * sampleAt(uv);
        for (int i = 0; i < 6; ++i) {
            float inner = radians(60.0 * float(i));
            float outer = radians(30.0 + 60.0 * float(i));
            sampled += 2.0 * sampleAt(uv + vec2(cos(inner), sin(inner)) * 0.55 * blurRadius * texel);
            sampled += sampleAt(uv + vec2(cos(outer), sin(outer)) * blurRadius * texel);
        }
        sampled /= 21.0;
    } else {
        sampled = sampleAt(uv);
    }

    vec3 glass = mix(sampled, color.rgb, colorOpacity);

    float rim = 1.0 - smoothstep(0.0, 1.5, abs(d + 0.75));
    float topLight = mix(0.35, 1.0, 1.0 - qt_TexCoord0.y);
    glass = min(glass + rim * rimOpacity * topLight, vec3(1.0));

    float shape = 1.0 - smoothstep(-aa * 0.5, aa * 0.5, d);
    fragColor = vec4(glass, 1.0) * shape * qt_Opacity;
}
