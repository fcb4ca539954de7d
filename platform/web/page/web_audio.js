// Web Audio for the game (web_audio.cpp calls these): effects and looping music
// decoded by the browser from the preloaded files. Browsers start audio only
// after a tap or a key: until then everything is decided but nothing sounds,
// and the music starts where the game asked for it once audio may run.
"use strict";

const tfAudio = (() => {
  let context = null;
  let effectsGain = null;
  let musicGain = null;
  let effectsVolume = 1;
  let musicVolume = 1;
  const decoded = new Map();  // path -> Promise of an AudioBuffer (null: cannot be decoded)
  const effects = new Map();  // id -> {source, stopped}
  let music = null;           // {path, loop, source}

  function ensureContext() {
    if (context) return context;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    context = new Context();
    effectsGain = context.createGain();
    effectsGain.gain.value = effectsVolume;
    effectsGain.connect(context.destination);
    musicGain = context.createGain();
    musicGain.gain.value = musicVolume;
    musicGain.connect(context.destination);
    return context;
  }

  function buffer(path) {
    if (!decoded.has(path)) {
      let promise = Promise.resolve(null);
      try {
        const bytes = Module.FS.readFile(path);
        promise = context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
          .catch(() => null);
      } catch (missing) {
        // A missing file is silent; the engine has counted it.
      }
      decoded.set(path, promise);
    }
    return decoded.get(path);
  }

  function startMusic() {
    if (!music || music.source || !ensureContext()) return;
    const asked = music;
    buffer(asked.path).then((audio) => {
      if (!audio || music !== asked || asked.source) return;
      const source = context.createBufferSource();
      source.buffer = audio;
      source.loop = asked.loop;
      source.connect(musicGain);
      source.start();
      asked.source = source;
    });
  }

  return {
    // The page's first tap or key: audio may run from now on.
    resume() {
      if (!ensureContext()) return;
      if (context.state === "suspended") context.resume().catch(() => {});
      startMusic();
    },
    playMusic(path, loop) {
      this.stopMusic();
      music = { path, loop, source: null };
      if (context) startMusic();
    },
    stopMusic() {
      if (music && music.source) music.source.stop();
      music = null;
    },
    setMusicVolume(volume) {
      musicVolume = volume;
      if (musicGain) musicGain.gain.value = volume;
    },
    playEffect(id, path, loop, pitch, pan, gain) {
      if (!context) return;
      const effect = { source: null, stopped: false };
      effects.set(id, effect);
      buffer(path).then((audio) => {
        if (!audio || effect.stopped) {
          effects.delete(id);
          return;
        }
        const source = context.createBufferSource();
        source.buffer = audio;
        source.loop = loop;
        source.playbackRate.value = pitch > 0 ? pitch : 1;
        let node = source;
        const level = context.createGain();
        level.gain.value = gain;
        node.connect(level);
        node = level;
        if (pan !== 0 && context.createStereoPanner) {
          const panner = context.createStereoPanner();
          panner.pan.value = Math.max(-1, Math.min(1, pan));
          node.connect(panner);
          node = panner;
        }
        node.connect(effectsGain);
        source.onended = () => effects.delete(id);
        effect.source = source;
        source.start();
      });
    },
    stopEffect(id) {
      const effect = effects.get(id);
      if (!effect) return;
      effect.stopped = true;
      if (effect.source) effect.source.stop();
      effects.delete(id);
    },
    stopAllEffects() {
      for (const id of [...effects.keys()]) this.stopEffect(id);
    },
    setEffectsVolume(volume) {
      effectsVolume = volume;
      if (effectsGain) effectsGain.gain.value = volume;
    },
  };
})();
