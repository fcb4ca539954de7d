"""Particle systems as XML property lists of the engine's particle format."""

# Starting values by kind of effect; a manifest entry overrides any key.
PRESETS = {
    "burst": dict(duration=0.3, maxParticles=80, particleLifespan=1.0, particleLifespanVariance=0.4,
                  speed=260, speedVariance=90, angle=90, angleVariance=180, gravityy=-300,
                  startParticleSize=40, startParticleSizeVariance=16, finishParticleSize=8,
                  blendFuncDestination=1),
    "spray": dict(duration=-1, maxParticles=120, particleLifespan=0.8, particleLifespanVariance=0.2,
                  speed=260, speedVariance=40, angle=270, angleVariance=10, gravityy=-500,
                  startParticleSize=18, startParticleSizeVariance=6, finishParticleSize=10),
    "fire": dict(duration=-1, maxParticles=90, particleLifespan=0.9, particleLifespanVariance=0.3,
                 speed=90, speedVariance=30, angle=90, angleVariance=12, gravityy=40,
                 sourcePositionVariancex=40, startParticleSize=60, startParticleSizeVariance=20,
                 finishParticleSize=14, blendFuncDestination=1),
    "sky": dict(duration=-1, maxParticles=40, particleLifespan=6.0, particleLifespanVariance=2.0,
                speed=20, speedVariance=10, angle=0, angleVariance=180, sourcePositionVariancex=560,
                sourcePositionVariancey=180, startParticleSize=14, startParticleSizeVariance=8,
                finishParticleSize=4, blendFuncDestination=1),
    "foam": dict(duration=-1, maxParticles=40, particleLifespan=1.0, particleLifespanVariance=0.3,
                 speed=40, speedVariance=20, angle=90, angleVariance=180, gravityy=20,
                 sourcePositionVariancex=20, sourcePositionVariancey=20, startParticleSize=30,
                 startParticleSizeVariance=12, finishParticleSize=10),
    "ring": dict(duration=-1, maxParticles=12, particleLifespan=0.6, particleLifespanVariance=0.1,
                 speed=120, speedVariance=20, angle=90, angleVariance=70, startParticleSize=30,
                 finishParticleSize=40, rotationStart=0, rotationStartVariance=90),
    "float": dict(duration=-1, maxParticles=4, particleLifespan=2.5, particleLifespanVariance=0.5,
                  speed=40, speedVariance=10, angle=60, angleVariance=15, startParticleSize=30,
                  startParticleSizeVariance=10, finishParticleSize=60, tangentialAcceleration=-10),
    "dust": dict(duration=-1, maxParticles=40, particleLifespan=0.7, particleLifespanVariance=0.2,
                 speed=80, speedVariance=40, angle=90, angleVariance=60, gravityy=-120,
                 sourcePositionVariancex=30, startParticleSize=26, startParticleSizeVariance=10,
                 finishParticleSize=6),
}
KEYS = ["duration", "maxParticles", "emitterType", "particleLifespan", "particleLifespanVariance", "speed",
        "speedVariance", "angle", "angleVariance", "gravityx", "gravityy", "radialAcceleration",
        "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance", "sourcePositionVariancex",
        "sourcePositionVariancey", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
        "finishParticleSizeVariance", "rotationStart", "rotationStartVariance", "rotationEnd",
        "rotationEndVariance", "blendFuncSource", "blendFuncDestination"]
INTEGER_KEYS = {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"}
COLOUR_KEYS = [prefix + part for prefix in ("startColor", "startColorVariance", "finishColor", "finishColorVariance")
               for part in ("Red", "Green", "Blue", "Alpha")]


def values(entry):
    v = dict.fromkeys(KEYS, 0.0)
    v.update(emitterType=0, blendFuncSource=770, blendFuncDestination=771)
    v.update(PRESETS[entry["preset"]])
    v.update(entry.get("set", {}))
    start = entry.get("start", [1, 1, 1, 1])
    finish = entry.get("finish", start[:3] + [0])
    spread = entry.get("spread", [0.1, 0.1, 0.1, 0])
    for prefix, rgba in (("startColor", start), ("finishColor", finish), ("startColorVariance", spread),
                         ("finishColorVariance", [0, 0, 0, 0])):
        for part, value in zip(("Red", "Green", "Blue", "Alpha"), rgba):
            v[prefix + part] = value
    return v


def make(entry):
    v = values(entry)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in KEYS + COLOUR_KEYS:
        lines.append("  <key>%s</key>" % key)
        if key in INTEGER_KEYS:
            lines.append("  <integer>%d</integer>" % int(v[key]))
        else:
            lines.append("  <real>%s</real>" % repr(float(v[key])))
    lines += ["  <key>textureFileName</key>", "  <string>%s</string>" % entry["texture"], "</dict>", "</plist>", ""]
    return {entry["name"]: "\n".join(lines).encode()}
