"""Generator of Tumblefern's art, sounds, fonts, particle files and skeletons."""
