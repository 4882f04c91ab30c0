#!/usr/bin/env python3
"""How well a listener understands the introduction's narration: an open speech recogniser (pocketsphinx with
its US English model) transcribes narration clips spread over the whole lesson, and the same sentences spoken
by flite's own command with its slt voice; the word error rates of both, and the one over the other.

  narration_bench.py NARRATION_CLIPS DATA_FOLDER

NARRATION_CLIPS is the helper that writes the clips as WAV files with their sentences. Prints the figures as
"figure: name=value" lines. With PELMORA_BENCH_QUICK set it checks only that the helper reads the folder and
that the word error rate counts as it should: no recogniser is needed then.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

CLIP_COUNT = 40
QUICK_CLIP_COUNT = 2
MODEL = "/usr/share/pocketsphinx/model/en-us"
RECOGNISER = "pocketsphinx_continuous"
SYNTHESISER = "flite"


def words_of(text):
    """Lower-case words, the recogniser's alternative-pronunciation marks ("the(2)") and anything that is no
    word dropped."""
    text = re.sub(r"\(\d+\)", " ", text.lower())
    return re.findall(r"[a-z]+(?:'[a-z]+)?", text)


def edit_distance(reference, hypothesis):
    """Words substituted, deleted and inserted on the shortest way from the reference to the hypothesis."""
    previous = list(range(len(hypothesis) + 1))
    for i, word in enumerate(reference, 1):
        current = [i]
        for j, heard in enumerate(hypothesis, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (word != heard)))
        previous = current
    return previous[-1]


def error_rate(pairs):
    """The word error rate in percent over (reference, hypothesis) pairs: all edits over all reference words."""
    edits = sum(edit_distance(reference, hypothesis) for reference, hypothesis in pairs)
    words = sum(len(reference) for reference, _ in pairs)
    return 100.0 * edits / words if words else 0.0


def check_error_rate():
    cases = [
        ((["a", "b", "c"], ["a", "b", "c"]), 0.0),
        ((["a", "b", "c", "d"], ["a", "x", "c"]), 50.0),  # one substituted, one deleted
        ((["a", "b"], ["c", "a", "b", "d"]), 100.0),  # two inserted
    ]
    for (reference, hypothesis), expected in cases:
        got = error_rate([(reference, hypothesis)])
        if abs(got - expected) > 1e-9:
            sys.exit(f"narration_bench: the word error rate of {reference} against {hypothesis} is {got}, not {expected}")
    if words_of("The(2) tone's G sharp, 4 #") != ["the", "tone's", "g", "sharp"]:
        sys.exit("narration_bench: words_of drops or keeps the wrong tokens")


def read_clips(helper, data_folder, folder, count):
    """(clip number, WAV path, sentence) of the helper's clips, and its lip-sync line's figures: the clips
    measured, the mean distance of a clip's end from the mouth's last talking frame, the clips that sound on
    after the mouth has stopped."""
    output = subprocess.run([helper, data_folder, folder, str(count)], check=True, capture_output=True, text=True)
    clips = []
    lip_sync = None
    for line in output.stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "lip-sync":
            lip_sync = (int(fields[1]), float(fields[2]), int(fields[3]))
        else:
            clips.append((int(fields[0]), fields[1], fields[2]))
    if lip_sync is None:
        sys.exit("narration_bench: the helper gave no lip-sync line")
    return clips, lip_sync


def spoken_words(sentence, wav_path):
    """flite's command speaks the sentence into the file; the words it spoke, numbers spelt out, come back."""
    output = subprocess.run([SYNTHESISER, "-voice", "slt", "-pw", "-t", sentence, "-o", wav_path],
                            check=True, capture_output=True, text=True)
    return words_of(output.stdout)


def transcribe(wav_path):
    """The recogniser's words for a WAV file; a rate above its own 16,000 Hz takes a longer transform to hold
    its frames of 25.6 ms."""
    with wave.open(wav_path) as clip:
        rate = clip.getframerate()
    fft = ["-nfft", "1024"] if rate > 16000 else []
    output = subprocess.run([RECOGNISER, "-infile", wav_path, "-samprate", str(rate), *fft, "-hmm", f"{MODEL}/en-us",
                             "-lm", f"{MODEL}/en-us.lm.bin", "-dict", f"{MODEL}/cmudict-en-us.dict", "-logfn", os.devnull],
                            check=True, capture_output=True, text=True)
    return words_of(output.stdout)


def main():
    helper, data_folder = sys.argv[1], sys.argv[2]
    quick = bool(os.environ.get("PELMORA_BENCH_QUICK"))
    if not os.path.isdir(os.path.join(data_folder, "sounds")):
        sys.exit(f"no generated data folder at {data_folder} (build pelmora_generated_data)")
    check_error_rate()
    with tempfile.TemporaryDirectory(prefix="pelmora-narration-") as folder:
        clips, (measured, distance, outlasting) = read_clips(helper, data_folder, folder,
                                                            QUICK_CLIP_COUNT if quick else CLIP_COUNT)
        print(f"lip-sync: {measured} clips end on average {distance:.1f} frames from the mouth's last talking frame; "
              f"{outlasting} sound on after it")
        print(f"figure: lip_sync_distance_frames={distance:.1f}")
        print(f"figure: lip_sync_outlasting_clips={outlasting}")
        if quick:
            if len(clips) != QUICK_CLIP_COUNT or not all(os.path.getsize(path) > 44 for _, path, _ in clips):
                sys.exit("narration_bench: the helper wrote no clips")
            print("quick run: the clips are read; the recogniser is not run")
            return 0
        for tool in (RECOGNISER, SYNTHESISER):
            if shutil.which(tool) is None:
                sys.exit(f"narration_bench: no {tool} (scripts/bench.sh installs it)")
        references = [spoken_words(sentence, os.path.join(folder, f"flite{number}.wav")) for number, _, sentence in clips]
        flite_paths = [os.path.join(folder, f"flite{number}.wav") for number, _, _ in clips]
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            heard_clips = list(pool.map(transcribe, [path for _, path, _ in clips]))
            heard_flite = list(pool.map(transcribe, flite_paths))
    for (number, _, _), reference, clip, flite in zip(clips, references, heard_clips, heard_flite):
        print(f"clip {number}: {error_rate([(reference, clip)]):5.1f} % (flite {error_rate([(reference, flite)]):5.1f} %)"
              f"  said: {' '.join(reference)}\n    heard: {' '.join(clip)}")
    clip_rate = error_rate(list(zip(references, heard_clips)))
    flite_rate = error_rate(list(zip(references, heard_flite)))
    print(f"{len(clips)} clips, {sum(len(r) for r in references)} words")
    print(f"figure: narration_wer_percent={clip_rate:.1f}")
    print(f"figure: flite_wer_percent={flite_rate:.1f}")
    if flite_rate > 0:
        print(f"figure: narration_wer_ratio={clip_rate / flite_rate:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
