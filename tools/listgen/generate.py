#!/usr/bin/env python3
"""Writes the two built-in program lists of Tarvo Programmer.

    tools/listgen/generate.py [OUTPUT_DIR]     (default: resources/lists)

The lists are made up for this project from the vocabulary below with a fixed seed, so every
run writes the same files. Format: one program per line, name (with "::" and the flag letters
B, M, D where set), then tab-separated "frequency:duration" entries; frequencies written the
way the program's own list writer writes them (six significant digits), ASCII, line feeds
only, no line feed after the last line, lines in name order.

The extended list holds 1920 programs; the basic list 785 of them.
"""

import os
import random
import sys

SEED = 20240611
EXTENDED_COUNT = 1920
BASIC_COUNT = 785
MAX_ENTRIES = 40

# Overview programs: a leading "." sorts them before every other program.
OVERVIEWS = [
    "Pain", "Circulation", "Detox", "Sleep", "Immune system", "Digestion", "Skin", "Joints",
    "Allergy", "Energy", "Relaxation", "Respiration", "Metabolism", "Nerves", "Muscles",
    "Women's health", "Men's health", "Children", "Sports", "Teeth and gums", "Eyes",
    "Ears", "Head", "Back", "Bones", "Lymph", "Organs", "Hormones", "Mind", "Wellness",
]

TOPICS = [
    "Abdominal pain", "Abscess", "Acid reflux", "Acne", "Adrenal support", "Aging skin",
    "Alertness", "Allergy dust", "Allergy pollen", "Altitude sickness", "Anemia", "Ankle pain",
    "Anxiety", "Appetite", "Arm pain", "Arthritis", "Arthrosis", "Asthma", "Athlete's foot",
    "Back pain", "Balance", "Bedwetting", "Bites and stings", "Bladder", "Bloating",
    "Blood pressure high", "Blood pressure low", "Blood sugar", "Boils", "Bone fracture",
    "Bronchitis", "Bruise", "Burns", "Bursitis", "Calf cramps", "Callus", "Carpal tunnel",
    "Cartilage", "Cellulite", "Chest congestion", "Chilblains", "Cholesterol", "Cold",
    "Cold feet", "Cold sores", "Colic", "Concentration", "Conjunctivitis", "Constipation",
    "Cough dry", "Cough wet", "Cramps", "Cystitis", "Dandruff", "Dental pain", "Depression",
    "Dermatitis", "Diarrhea", "Dizziness", "Dry eyes", "Dry mouth", "Dry skin", "Ear pain",
    "Eczema", "Edema", "Elbow pain", "Endurance", "Exam nerves", "Exhaustion", "Eye strain",
    "Facial nerve", "Fatigue", "Fever", "Fibromyalgia", "Finger joints", "Flatulence", "Flu",
    "Focus", "Foot pain", "Frozen shoulder", "Gallbladder", "Gastritis", "Gingivitis", "Gout",
    "Hair growth", "Hand pain", "Hangover", "Hay fever", "Headache", "Headache tension",
    "Heartburn", "Heel spur", "Hemorrhoids", "Hiccups", "Hip pain", "Hoarseness", "Hot flushes",
    "Indigestion", "Infections general", "Inflammation", "Insomnia", "Itching", "Jaw pain",
    "Jet lag", "Joint stiffness", "Kidney", "Knee pain", "Laryngitis", "Learning",
    "Leg cramps", "Ligaments", "Liver", "Lumbago", "Lymph drainage", "Memory", "Menopause",
    "Menstrual cramps", "Menstrual cycle", "Middle ear", "Migraine", "Mood", "Motion sickness",
    "Mouth ulcers", "Muscle pain", "Muscle recovery", "Muscle tension", "Nail fungus", "Nausea",
    "Neck pain", "Nerve pain", "Nervousness", "Neuralgia", "Night sweats", "Nosebleed",
    "Osteoporosis", "Pancreas", "Phantom pain", "Post exercise", "Posture", "Prostate",
    "Psoriasis", "Rash", "Recovery", "Regeneration", "Restless legs", "Rheumatism", "Rib pain",
    "Sciatica", "Scar tissue", "Shin splints", "Shingles", "Shoulder pain", "Sinusitis",
    "Sleep onset", "Sleep through", "Smoking cessation", "Snoring", "Sore throat", "Spleen",
    "Sports injury", "Sprain", "Stage fright", "Stiff neck", "Stomach", "Stomach cramps",
    "Strain", "Stress", "Sunburn", "Sweating", "Swelling", "Tendinitis", "Tennis elbow",
    "Tension", "Thyroid", "Tinnitus", "Tiredness", "Toe joints", "Tonsillitis", "Toothache",
    "Travel sickness", "Ulcer", "Urinary tract", "Varicose veins", "Vertigo", "Vitality",
    "Warts", "Water retention", "Weather sensitivity", "Weight management", "Whiplash",
    "Wound healing", "Wrist pain",
]

# Micro-organisms, as the frequency lists of this kind of device traditionally name them.
ORGANISMS = [
    "Adenovirus", "Aspergillus", "Bacillus", "Borrelia", "Campylobacter", "Candida",
    "Chlamydia", "Clostridium", "Coxsackie virus", "Cytomegalovirus", "E. coli",
    "Enterococcus", "Epstein-Barr virus", "Giardia", "Haemophilus", "Helicobacter",
    "Herpes simplex", "Herpes zoster", "Influenza", "Klebsiella", "Legionella", "Listeria",
    "Mycoplasma", "Norovirus", "Papilloma virus", "Parainfluenza", "Pneumococcus", "Proteus",
    "Pseudomonas", "Rhinovirus", "Rotavirus", "Salmonella", "Shigella", "Staphylococcus",
    "Streptococcus", "Toxoplasma", "Trichomonas", "Yersinia",
]

TOPIC_QUALIFIERS = [
    "", " acute", " chronic", " general", " support", " 1", " 2", " 3", " light",
    " intensive", " children", " night", " morning", " secondary",
]
ORGANISM_QUALIFIERS = ["", " 1", " 2", " 3", " general", " secondary", " complex"]

# Programs the documentation and tests name, with the entries they start with.
FIXED_PROGRAMS = {
    ".Circulation": ("D", [(1, 180), (3, 180), (5, 180)]),
    "Infections general": ("D", [(2.4, 180), (20, 180)]),
    "ALS": ("", [(254, 180), (484, 180), (518.3, 180)]),
    ".Pain": ("", [(3, 180), (10, 180), (95, 180)]),
}
EXTRA_NAMES = ["ALS", "ALS secondary", "MS", "MS 2", "RSI", "TMJ", "PMS", "ADHD support"]

FLAG_CHOICES = [("", 60), ("D", 16), ("MD", 8), ("BD", 7), ("BMD", 5), ("B", 4)]
DURATION_CHOICES = [(180, 70), (120, 8), (240, 7), (60, 5), (300, 6), (360, 2), (600, 2)]
BAND_CHOICES = [((0.5, 40), 30), ((40, 1000), 40), ((1000, 20000), 22), ((20000, 200000), 8)]


def weighted(rng, choices):
    total = sum(weight for _, weight in choices)
    pick = rng.uniform(0, total)
    for value, weight in choices:
        pick -= weight
        if pick <= 0:
            return value
    return choices[-1][0]


def format_frequency(value):
    # The list writer's default: six significant digits, exponent form only when shorter.
    return "%g" % value


def make_frequency(rng, band):
    low, high = band
    value = rng.uniform(low, high)
    if value < 10:
        value = round(value, 2)
    elif value < 1000:
        value = round(value, rng.choice([0, 0, 1, 2]))
    else:
        value = round(value, rng.choice([0, 0, 1]))
    value = float("%.6g" % value)
    return max(value, 0.5)


def make_entries(rng, count):
    band = weighted(rng, BAND_CHOICES)
    duration = weighted(rng, DURATION_CHOICES)
    entries = []
    for _ in range(count):
        if rng.random() < 0.15:
            band = weighted(rng, BAND_CHOICES)
        entry_duration = duration if rng.random() < 0.85 else weighted(rng, DURATION_CHOICES)
        entries.append((make_frequency(rng, band), entry_duration))
    if rng.random() < 0.4:
        entries.sort()
    return entries


def entry_count(rng):
    # Mostly short programs, a few long ones, never more than MAX_ENTRIES.
    if rng.random() < 0.7:
        return rng.randint(1, 15)
    return rng.randint(16, MAX_ENTRIES)


def candidate_names(rng):
    names = ["." + name for name in OVERVIEWS]
    names += [topic + q for topic in TOPICS for q in TOPIC_QUALIFIERS]
    names += [organism + q for organism in ORGANISMS for q in ORGANISM_QUALIFIERS]
    names += EXTRA_NAMES
    names = sorted(set(names))
    rng.shuffle(names)
    return names


def choose_names(rng):
    required = list(FIXED_PROGRAMS)
    chosen = list(required)
    overviews = ["." + name for name in OVERVIEWS]
    chosen += [name for name in overviews if name not in chosen]
    for name in candidate_names(rng):
        if len(chosen) == EXTENDED_COUNT:
            break
        if name not in chosen:
            chosen.append(name)
    assert len(chosen) == EXTENDED_COUNT and len(set(chosen)) == EXTENDED_COUNT
    return chosen


def make_program(rng, name):
    if name in FIXED_PROGRAMS:
        flags, start = FIXED_PROGRAMS[name]
        rest = make_entries(rng, rng.randint(3, 12))
        return flags, list(start) + [(f, 180) for f, _ in rest if f > start[-1][0]]
    return weighted(rng, FLAG_CHOICES), make_entries(rng, entry_count(rng))


def program_line(name, flags, entries):
    head = name + ("::" + flags if flags else "")
    return "\t".join([head] + ["%s:%d" % (format_frequency(f), d) for f, d in entries])


def write_list(path, programs):
    lines = [program_line(name, *programs[name]) for name in sorted(programs)]
    text = "\n".join(lines)
    text.encode("ascii")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "lists")
    rng = random.Random(SEED)
    names = choose_names(rng)
    programs = {name: make_program(rng, name) for name in names}
    for name, (_, entries) in programs.items():
        assert 1 <= len(entries) <= MAX_ENTRIES and len(name) <= 45, name
    # The basic list: the named programs, the overviews, then a fixed random choice of the rest.
    basic = list(FIXED_PROGRAMS) + [n for n in names[len(FIXED_PROGRAMS):] if n.startswith(".")]
    rest = [n for n in names if n not in basic]
    basic += rng.sample(rest, BASIC_COUNT - len(basic))
    os.makedirs(out_dir, exist_ok=True)
    write_list(os.path.join(out_dir, "extendedlist.txt"), programs)
    write_list(os.path.join(out_dir, "basiclist.txt"), {name: programs[name] for name in basic})


if __name__ == "__main__":
    main()
